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
        last_ = this->position();
        if (last_ != before && onPositionChanged)
            onPositionChanged(last_);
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

} // namespace vk2l::win
