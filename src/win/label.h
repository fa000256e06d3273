#pragma once

#include "win/control.h"

namespace vk2l::win {

// A static text (a value beside a bar, the count of ticks, "No screenshot available").
class Label : public Control {
public:
    void create(HWND parent, int id, std::string_view text, DWORD style = SS_LEFT)
    {
        Control::create(parent, WC_STATICW, text, style | SS_NOPREFIX, 0, id);
    }
    void createGroup(HWND parent, int id, std::string_view text)
    {
        Control::create(parent, WC_BUTTONW, text, BS_GROUPBOX, 0, id);
    }
};

} // namespace vk2l::win
