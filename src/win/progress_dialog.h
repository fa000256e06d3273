#pragma once

#include "platform/seams/player.h"
#include "platform/seams/task.h"

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>

namespace vk2l::win {

// Long work as the core's task on a worker thread, behind a progress dialog owned by the window:
// the window is disabled meanwhile but keeps painting, since this thread goes on pumping its
// messages (and runs what the worker hands it, such as questions). Cancel and Escape ask the
// task to stop; the dialog then says so and waits for the work to unwind. The dialog appears
// after showAfter, so that short work does not flash it. A task run from the worker itself (a
// task within a task) runs there, under the dialog already shown.
class ProgressDialog {
public:
    static constexpr std::chrono::milliseconds defaultShowAfter{400};

    // A close asked of the dialog (Alt+F4 on it, or the owner's close passed on to it) asks
    // closeAsker whether to stop the work and close (views/close_questions.h); on Yes the work is
    // stopped as Cancel stops it and, once it is over, the owner is asked to close again. On No,
    // or without closeAsker, the work goes on.
    static TaskEnd run(HWND owner, const std::string& title, const std::function<void(Progress&)>& work,
                       std::chrono::milliseconds showAfter = defaultShowAfter, Player* closeAsker = nullptr);
    // The dialog of the task running now; nullptr when none runs.
    static HWND current();

    // Its controls' IDs: the text and the bar; Cancel is IDCANCEL.
    enum : int { TextId = 100, BarId = 101 };
};

} // namespace vk2l::win
