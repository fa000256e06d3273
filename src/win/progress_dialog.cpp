/*
 * Runs work on a second thread while the calling thread pumps messages for a progress dialog and
 * its disabled owner. The worker leaves its latest snapshot in Shared, and a timer on the window
 * thread draws it. Cancel, an agreed close and WM_QUIT only request a stop; the loop goes on until
 * the worker sets done. After the join the owner is enabled again, the dialog destroyed and the
 * earlier globals restored, and only then is a quit, a close or the work's exception passed on.
 */
#include "win/progress_dialog.h"

#include "views/close_questions.h"
#include "win/app_messages.h"
#include "win/dpi.h"
#include "win/wide.h"

#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

namespace vk2l::win {

namespace {

const wchar_t className[] = L"VK2LProgress";
constexpr UINT_PTR refreshTimer = 1;
constexpr UINT_PTR showTimer = 2;

// What the worker and the dialog share.
struct Shared : ProgressView {
    // Guards snapshot and fresh, which both threads use. done is atomic, and the members after it
    // belong to the window thread.
    std::mutex guard;
    ProgressSnapshot snapshot;
    bool fresh = false;
    std::atomic<bool> done{false};
    Task* task = nullptr;
    std::wstring title;
    bool cancelling = false;
    Player* closeAsker = nullptr;
    bool asking = false;      // the close question is open
    bool closeAfter = false;  // the player chose to stop the work and close the window

    void show(const ProgressSnapshot& now) override
    {
        // Called from the work, often perhaps: it only stores the snapshot and touches no window.
        // Snapshots that come between two timer ticks replace each other, and the last one is
        // drawn.
        const std::lock_guard lock(guard);
        snapshot = now;
        fresh = true;
    }
};

std::atomic<HWND> running{nullptr};
std::atomic<std::thread::id> windowThread{};

void refresh(HWND dialog, Shared& shared)
{
    // Copied under the lock and drawn outside it, so the worker never waits for window calls.
    ProgressSnapshot snapshot;
    {
        const std::lock_guard lock(shared.guard);
        // Once cancelling, later snapshots must not overwrite the "Cancelling..." text.
        if (!shared.fresh || shared.cancelling)
            return;
        shared.fresh = false;
        snapshot = shared.snapshot;
    }
    const std::wstring text
        = (snapshot.what.empty() ? shared.title : wide(snapshot.what)) + L"\r\n" + wide(countText(snapshot));
    SetDlgItemTextW(dialog, ProgressDialog::TextId, text.c_str());
    HWND bar = GetDlgItem(dialog, ProgressDialog::BarId);
    // Bytes are preferred to the item count when their total is known. With neither total known
    // the bar runs as a marquee.
    const bool byBytes = snapshot.bytesTotal != 0;
    const std::uint64_t total = byBytes ? snapshot.bytesTotal : snapshot.total;
    const LONG_PTR style = GetWindowLongPtrW(bar, GWL_STYLE);
    if (total == 0) {
        // The style tells whether the marquee is running already, so it is started once and not at
        // every tick.
        if ((style & PBS_MARQUEE) == 0) {
            SetWindowLongPtrW(bar, GWL_STYLE, style | PBS_MARQUEE);
            SendMessageW(bar, PBM_SETMARQUEE, TRUE, 50);
        }
        return;
    }
    if ((style & PBS_MARQUEE) != 0) {
        SendMessageW(bar, PBM_SETMARQUEE, FALSE, 0);
        SetWindowLongPtrW(bar, GWL_STYLE, style & ~static_cast<LONG_PTR>(PBS_MARQUEE));
    }
    // Capped at the total, so the bar cannot pass its end. The position is in ten-thousandths: 3
    // of 8 gives 3750.
    const std::uint64_t done = std::min(byBytes ? snapshot.bytesDone : snapshot.done, total);
    SendMessageW(bar, PBM_SETRANGE32, 0, 10000);
    SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(done * 10000 / total), 0);
}

void cancel(HWND dialog, Shared& shared)
{
    // Cancel, Escape and an agreed close all end here; only the first one counts. The stop is a
    // request, and the dialog stays until the work has unwound.
    if (shared.cancelling)
        return;
    shared.cancelling = true;
    shared.task->requestStop();
    EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
    SetDlgItemTextW(dialog, ProgressDialog::TextId, (shared.title + L"\r\nCancelling...").c_str());
}

LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* shared = reinterpret_cast<Shared*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL && shared != nullptr)
            cancel(hwnd, *shared);
        return 0;
    case WM_CLOSE:
        // The dialog stays until the work is over; the player may choose to stop it and close.
        if (shared != nullptr && shared->closeAsker != nullptr && !shared->asking && !shared->closeAfter
            && !shared->done.load()) {
            // WM_CLOSE can arrive again while the question is open; the flag keeps a second
            // question from opening over the first.
            shared->asking = true;
            const bool stop = stopTaskToClose(*shared->closeAsker);
            shared->asking = false;
            // The work may have ended while the player was answering: the window closes all the same.
            shared->closeAfter = stop;
            if (stop && !shared->done.load())
                cancel(hwnd, *shared);
        }
        // Not passed to DefWindowProcW, which would destroy the dialog while run() still uses it.
        return 0;
    case WM_TIMER:
        if (shared == nullptr)
            return 0;
        if (wParam == showTimer) {
            // A question of the work is open: shown over it, the dialog would take its input.
            if (HWND active = GetActiveWindow(); active != nullptr && active != hwnd && active != GetWindow(hwnd, GW_OWNER))
                return 0;
            KillTimer(hwnd, showTimer);
            ShowWindow(hwnd, SW_SHOW);
            SetFocus(GetDlgItem(hwnd, IDCANCEL));
        }
        refresh(hwnd, *shared);
        return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

HWND makeDialog(HWND owner, Shared& shared)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = className;
    RegisterClassExW(&windowClass);

    const UINT dpi = windowDpi(owner);
    const auto s = [dpi](int size) { return scaled(size, dpi); };
    // The text and controls need a client area of 380 by 110 before scaling; the frame and caption
    // are added around it.
    RECT frame{0, 0, s(380), s(110)};
    AdjustWindowRectExForDpi(&frame, WS_POPUP | WS_CAPTION, FALSE, WS_EX_DLGMODALFRAME, dpi);
    RECT ownerRect{};
    GetWindowRect(owner, &ownerRect);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // Centred on the owner: with its edges at 100 and 900 and a width of 400, the left edge is
    // (1000 - 400) / 2 = 300.
    HWND dialog = CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, className, shared.title.c_str(),
                                  WS_POPUP | WS_CAPTION, (ownerRect.left + ownerRect.right - width) / 2,
                                  (ownerRect.top + ownerRect.bottom - height) / 2, width, height, owner, nullptr,
                                  windowClass.hInstance, nullptr);
    if (dialog == nullptr)
        return nullptr;
    // Set only after creation, so the procedure sees a null pointer in the messages before this
    // and has to check for it.
    SetWindowLongPtrW(dialog, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&shared));
    const HFONT font = messageFont(dpi);
    // In r, right and bottom hold the width and height, not the far edges.
    const auto child = [&](const wchar_t* kind, const wchar_t* text, DWORD style, int id, RECT r) {
        HWND control = CreateWindowExW(0, kind, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right, r.bottom,
                                       dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                       windowClass.hInstance, nullptr);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    };
    child(WC_STATICW, shared.title.c_str(), SS_LEFT | SS_NOPREFIX, ProgressDialog::TextId, {s(12), s(10), s(356), s(34)});
    child(PROGRESS_CLASSW, L"", 0, ProgressDialog::BarId, {s(12), s(48), s(356), s(16)});
    child(WC_BUTTONW, L"Cancel", WS_TABSTOP | BS_DEFPUSHBUTTON, IDCANCEL, {s(288), s(74), s(80), s(26)});
    return dialog;
}

} // namespace

HWND ProgressDialog::current() { return running.load(); }

TaskEnd ProgressDialog::run(HWND owner, const std::string& title, const std::function<void(Progress&)>& work,
                            std::chrono::milliseconds showAfter, Player* closeAsker)
{
    // Work started from another thread while a dialog is up runs right there with a task of its
    // own. That task has no view, so its progress is not shown.
    if (running.load() != nullptr && std::this_thread::get_id() != windowThread.load()) {
        Task inner;
        return inner.run(work);
    }
    Shared shared;
    shared.title = wide(title);
    shared.closeAsker = closeAsker;
    Task task(&shared);
    shared.task = &task;
    HWND dialog = makeDialog(owner, shared);
    if (dialog == nullptr)
        return task.run(work); // no window to show it in: the work still runs, on this thread
    // The earlier values are kept and put back at the end, since a run may start from a message
    // handled inside another run's loop.
    const HWND before = running.exchange(dialog);
    const std::thread::id threadBefore = windowThread.exchange(std::this_thread::get_id());
    // An owner that was disabled already must stay so afterwards.
    const bool ownerWasEnabled = IsWindowEnabled(owner) != FALSE;
    EnableWindow(owner, FALSE);
    SetTimer(dialog, refreshTimer, 50, nullptr);
    SetTimer(dialog, showTimer, static_cast<UINT>(std::max<long long>(1, showAfter.count())), nullptr);

    TaskEnd end = TaskEnd::Finished;
    std::exception_ptr error;
    // end and error are written by the worker and read only after join(). An exception leaving the
    // thread function would end the program, so it is carried over and thrown again on the calling
    // thread.
    std::thread worker([&] {
        try {
            end = task.run(work);
        } catch (...) {
            error = std::current_exception();
        }
        // done is set before the message is posted, so the loop it wakes finds the work finished.
        shared.done.store(true);
        PostMessageW(dialog, WorkDone, 0, 0);
    });
    std::optional<int> quit;
    while (!shared.done.load()) {
        MSG message;
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            // The program is asked to end: the work stops first, and the end is passed on after.
            quit = static_cast<int>(message.wParam);
            task.requestStop();
            continue;
        }
        if (got < 0)
            break;
        if (IsDialogMessageW(dialog, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    worker.join();
    // The owner is enabled before the dialog is destroyed; otherwise Windows could activate
    // another program's window.
    EnableWindow(owner, ownerWasEnabled ? TRUE : FALSE);
    if (ownerWasEnabled)
        SetActiveWindow(owner);
    // Shared lives on this stack, so the window must not keep its address.
    SetWindowLongPtrW(dialog, GWLP_USERDATA, 0);
    DestroyWindow(dialog);
    running.store(before);
    windowThread.store(threadBefore);
    if (quit)
        PostQuitMessage(*quit);
    else if (shared.closeAfter)
        PostMessageW(owner, WM_CLOSE, 0, 0); // as any close: what that asks, it asks then
    // Thrown last, so the caller gets the exception with its window usable again.
    if (error)
        std::rethrow_exception(error);
    return end;
}

} // namespace vk2l::win
