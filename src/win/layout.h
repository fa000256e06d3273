#pragma once

#include "win/control.h"

#include <memory>
#include <vector>

namespace vk2l::win {

// Boxes that place controls in a row or a column, independent of any HWND: sizes are written
// for 96 DPI and scaled at layout time. An item takes its fixed size (or its control's ideal
// size) along the box; the room left is shared by the items' stretch factors. Across the box
// an item fills it unless it has a fixed size there.
class Box {
public:
    enum class Direction { Row, Column };
    explicit Box(Direction direction, int spacing96 = 6, int padding96 = 0)
        : direction_(direction), spacing_(spacing96), padding_(padding96)
    {
    }

    // length96 / across96: 0 takes the control's ideal size, -1 fills.
    Box& add(Control& control, int stretch = 0, int length96 = 0, int across96 = -1);
    Box& add(std::unique_ptr<Box> box, int stretch = 1, int length96 = 0);
    Box& addSpace(int length96, int stretch = 0);

    // The least room the box needs at dpi.
    SIZE minimum(UINT dpi) const;
    void place(const RECT& area, UINT dpi) const;

private:
    struct Item {
        Control* control = nullptr;
        std::unique_ptr<Box> box;
        int stretch = 0;
        int length = 0;
        int across = -1;
    };
    SIZE itemSize(const Item& item, UINT dpi) const;

    Direction direction_;
    int spacing_;
    int padding_;
    std::vector<Item> items_;
};

inline std::unique_ptr<Box> row(int spacing96 = 6) { return std::make_unique<Box>(Box::Direction::Row, spacing96); }
inline std::unique_ptr<Box> column(int spacing96 = 6) { return std::make_unique<Box>(Box::Direction::Column, spacing96); }

} // namespace vk2l::win
