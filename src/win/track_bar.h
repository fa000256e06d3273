#pragma once

#include "win/control.h"

#include <functional>

namespace vk2l::win {

// A track bar in place of the form's scroll bars; its parent hands it WM_HSCROLL.
class TrackBar : public Control {
public:
    void create(HWND parent, int id, int minimum, int maximum)
    {
        Control::create(parent, TRACKBAR_CLASSW, "", WS_TABSTOP | TBS_HORZ | TBS_NOTICKS, 0, id);
        SendMessageW(hwnd(), TBM_SETRANGEMIN, FALSE, minimum);
        SendMessageW(hwnd(), TBM_SETRANGEMAX, TRUE, maximum);
    }
    int position() const { return static_cast<int>(SendMessageW(hwnd(), TBM_GETPOS, 0, 0)); }
    // Set from code: onPositionChanged runs only when the position moves, as the form's bars did.
    void setPosition(int position)
    {
        const int before = this->position();
        SendMessageW(hwnd(), TBM_SETPOS, TRUE, position);
        if (this->position() != before && onPositionChanged)
            onPositionChanged(this->position());
    }
    // The player moved it (mouse, arrows, Page Up/Down, Home, End) or code set it.
    std::function<void(int position)> onPositionChanged;
    // From the parent's WM_HSCROLL.
    void scrolled()
    {
        if (const int now = position(); now != last_) {
            last_ = now;
            if (onPositionChanged)
                onPositionChanged(now);
        }
    }
    SIZE idealSize() const override { return {100, textExtent(L"0").cy + 10}; }

private:
    int last_ = -1;
};

// A drop-down list of fixed choices (colour depth, frequency).
class ComboBox : public Control {
public:
    void create(HWND parent, int id)
    {
        Control::create(parent, WC_COMBOBOXW, "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, id);
    }
    void addItem(std::string_view text);
    int current() const { return static_cast<int>(SendMessageW(hwnd(), CB_GETCURSEL, 0, 0)); }
    void setCurrent(int index) { SendMessageW(hwnd(), CB_SETCURSEL, static_cast<WPARAM>(index), 0); }
    std::string itemText(int index) const;
    SIZE idealSize() const override { SIZE size = textExtent(L"00000 Hz"); return {size.cx + 40, size.cy + 10}; }
};

} // namespace vk2l::win
