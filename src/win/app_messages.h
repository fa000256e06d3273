#pragma once

#include <windows.h>

namespace vk2l::win {

// The window's own messages, in one block above WM_APP.
enum AppMessage : UINT {
    // The page's list asks for its menu at the current row (the menu key, Shift+F10).
    ListMenuKey = WM_APP + 3,
    // Work queued for the window once the message at hand is done (a drop, a list file).
    RunQueued = WM_APP + 4,
    // Asked of a control: the wrapper that owns it (our controls answer from their subclass).
    WrapperOf = WM_APP + 5,
};

} // namespace vk2l::win
