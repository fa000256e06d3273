#pragma once

#include "win/control.h"

#include <functional>

namespace vk2l::win {

// What a button or a check box needs: the control's own answer (BCM_GETIDEALSIZE), or where the
// system gives none (Wine leaves a check box's unanswered) its caption in its font, the box and
// the margins around it.
SIZE buttonSize(const Control& button, bool checkBox);

// A push button. The Shift key held at the click is the click's to read (Shift+Launch!).
class Button : public Control {
public:
    void create(HWND parent, int id, std::string_view caption)
    {
        Control::create(parent, WC_BUTTONW, caption, WS_TABSTOP | BS_PUSHBUTTON, 0, id);
    }
    // A click from the mouse, Space, Enter on the focused button, or its mnemonic.
    std::function<void()> onClick;

    SIZE idealSize() const override { return buttonSize(*this, false); }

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

    SIZE idealSize() const override { return buttonSize(*this, true); }

protected:
    void onCommand(WORD code) override
    {
        if (code == BN_CLICKED && onClick)
            onClick();
    }
};

} // namespace vk2l::win
