#pragma once

#include "win/dpi.h"
#include "win/label.h"

#include <algorithm>

namespace vk2l::win {

// The count of ticks beside the filter: the form's width, wider while its text needs more (the
// ", k shown" of a filter, which the filter's own cue then leaves room for, its text typed over
// it). The page lays itself out again when the text changes.
class CountLabel : public Label {
public:
    static constexpr int formWidth96 = 113;
    SIZE idealSize() const override
    {
        SIZE size = Label::idealSize();
        size.cx = std::max<LONG>(size.cx + scaled(4, windowDpi(hwnd())), scaled(formWidth96, windowDpi(hwnd())));
        return size;
    }
};

} // namespace vk2l::win
