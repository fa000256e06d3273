#pragma once

#include "win/control.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vk2l::win {

// The colours of a grey row (a ticked mod that wins no file): the system's grey text, moved just
// far enough to be readable (4.5:1) on the background it has, the window's or, selected, the
// selection's.
struct GreyRowColours {
    COLORREF text;
    COLORREF background;
};
GreyRowColours greyRowColours(bool selected, bool focused);

// A one-column report list view, with check boxes when asked: each row carries the index of what
// it shows (a filtered list shows some of them), so that a row is never mistaken for a mod.
class ListView : public Control {
public:
    void create(HWND parent, int id, bool checkBoxes);
    // A table with a header of these columns, sized to their cells (the Files view).
    void createTable(HWND parent, int id, const std::vector<std::string>& columns);
    void showTable(const std::vector<std::vector<std::string>>& rows);
    std::string cell(int row, int column) const;

    // The rows shown: each item's text and its tick; item indexes are what the callbacks name.
    struct Row {
        std::size_t item;
        std::string text;
        bool ticked = false;
        bool grey = false;
    };
    void showRows(const std::vector<Row>& rows);
    int rowCount() const { return static_cast<int>(SendMessageW(hwnd(), LVM_GETITEMCOUNT, 0, 0)); }
    // The row showing item; -1 when it is not shown.
    int rowOf(std::size_t item) const;
    std::size_t itemAt(int row) const;
    int currentRow() const;
    void setCurrentRow(int row);
    bool ticked(int row) const;
    // Set from code: onTicked is not called.
    void setTicked(int row, bool ticked);

    // The player ticked or unticked the row's item (a click on its box, Space).
    std::function<void(std::size_t item, bool ticked)> onTicked;
    // The current row moved to another item.
    std::function<void(std::size_t item)> onCurrentChanged;
    // Alt+Up / Alt+Down on the list.
    std::function<void(bool up)> onMoveKey;
    std::function<void()> onDeleteKey; // Delete: "Remove mod" on the current row
    // A row dragged and dropped on the list: the dragged item, the item under the drop (nothing
    // below the last row) and whether the drop fell in that row's upper half.
    std::function<void(std::size_t dragged, std::optional<std::size_t> onItem, bool upperHalf)> onDropped;
    // The menu key, Shift+F10, a right click: where the menu opens, in screen coordinates.
    std::function<void(POINT at)> onMenu;
    std::function<void(std::size_t item)> onDoubleClick;
    // The item's tool tip; empty for none.
    std::function<std::string(std::size_t item)> tipOf;

protected:
    LRESULT onNotify(NMHDR& header) override;
    bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void fitColumn();
    void openMenuAtCurrentRow(); // the menu key's and Shift+F10's place
    bool table_ = false;
    bool filling_ = false;
    std::vector<bool> grey_; // by row
    std::vector<Row> shown_; // what showRows() put in, row by row, with each box's tick as it is
    int dragged_ = -1;
    std::wstring tip_;
};

} // namespace vk2l::win
