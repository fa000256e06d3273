#pragma once

#include "win/control.h"
#include "win/focus_mark.h"

#include <string>

namespace vk2l::win {

// An editable drop-down (colour depth, frequency): its items, or what the player types.
class ComboBox : public Control {
public:
    void create(HWND parent, int id)
    {
        Control::create(parent, WC_COMBOBOXW, "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0, id);
    }
    void addItem(std::string_view text);
    int current() const { return static_cast<int>(SendMessageW(hwnd(), CB_GETCURSEL, 0, 0)); }
    void setCurrent(int index) { SendMessageW(hwnd(), CB_SETCURSEL, static_cast<WPARAM>(index), 0); }
    std::string itemText(int index) const;
    SIZE idealSize() const override { SIZE size = textExtent(L"00000 Hz"); return {size.cx + 40, size.cy + 10}; }

protected:
    // The focus is in the combo box's own edit, whose focus messages the box only reports: its
    // focus frame (win/focus_mark.h) follows them.
    void onCommand(WORD code) override
    {
        if (code == CBN_SETFOCUS || code == CBN_KILLFOCUS)
            focusMarkMoved(hwnd());
    }
};

} // namespace vk2l::win
