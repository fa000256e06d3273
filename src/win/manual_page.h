#pragma once

#include "win/button.h"
#include "win/edit.h"
#include "win/layout.h"
#include "win/pane.h"

#include <filesystem>
#include <memory>

namespace vk2l::win {

// The third page, "Manual": the player's manual as our own text rendering in a read-only rich
// edit, whose web addresses are links that open in the default browser; "Load manual" shows it,
// and the box has it shown at every start.
class ManualPage : public Pane {
public:
    enum Id : int { ManualBox = 3001, JvHTLabel1, WebBrowser1 };
    void create(HWND parent, int id);
    void show(const std::filesystem::path& manual);
    void layOut(); // at the window's DPI

    CheckBox loadOnStartBox;
    Button loadManualButton;
    Edit browser;
    std::function<void()> onLoadManual;
    // A link clicked: by default the address opens in the default browser.
    std::function<void(const std::wstring& address)> onLinkClicked;

protected:
    LRESULT onLink(NMHDR& header);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::unique_ptr<Box> layout_;
    bool rich_ = false; // the system's rich edit, which shows headings in bold
};

} // namespace vk2l::win
