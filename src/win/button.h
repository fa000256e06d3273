#pragma once

#include "win/control.h"

#include <functional>

namespace vk2l::win {

// A push button. The Shift key held at the click is the click's to read (Shift+Launch!).
class Button : public Control {
public:
    void create(HWND parent, int id, std::string_view caption)
    {
        Control::create(parent, WC_BUTTONW, caption, WS_TABSTOP | BS_PUSHBUTTON, 0, id);
    }
    // A click from the mouse, Space, Enter on the focused button, or its mnemonic.
    std::function<void()> onClick;

    SIZE idealSize() const override
    {
        SIZE size{0, 0};
        SendMessageW(hwnd(), BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&size));
        return size;
    }

protected:
    void onCommand(WORD code) override
    {
        if (code == BN_CLICKED && onClick)
            onClick();
    }
};

// A check box that the player ticks (BS_AUTOCHECKBOX).
class CheckBox : public Control {
public:
    void create(HWND parent, int id, std::string_view caption)
    {
        Control::create(parent, WC_BUTTONW, caption, WS_TABSTOP | BS_AUTOCHECKBOX, 0, id);
    }
    bool checked() const { return SendMessageW(hwnd(), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    // Set from code: no onClick.
    void setChecked(bool on) { SendMessageW(hwnd(), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); }
    // The player changed the tick.
    std::function<void()> onClick;

    SIZE idealSize() const override
    {
        SIZE size{0, 0};
        SendMessageW(hwnd(), BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&size));
        return size;
    }

protected:
    void onCommand(WORD code) override
    {
        if (code == BN_CLICKED && onClick)
            onClick();
    }
};

} // namespace vk2l::win
