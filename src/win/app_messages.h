#pragma once

#include <windows.h>

namespace vk2l::win {

// The window's own messages, in one block above WM_APP. (Closures from other threads come with a
// registered message instead: window_thread.h.)
enum AppMessage : UINT {
    // Work queued for the window once the message at hand is done (a drop, a list file handed
    // over): LPARAM owns it.
    RunQueued = WM_APP + 1,
    // Asked of a control: the wrapper that owns it (our controls answer from their subclass).
    WrapperOf,
    // The worker's task is over: the progress dialog's loop looks again.
    WorkDone,
};

} // namespace vk2l::win
