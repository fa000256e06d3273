/*
 * Carries closures to the thread that built the object, through its message queue. post puts each
 * closure on the heap and sends its address to a message-only window; procedure takes the pointer
 * back and runs it when that thread dispatches messages. Queued work therefore waits until the
 * thread pumps its queue.
 */
#include "win/window_thread.h"

#include <memory>
#include <stdexcept>

namespace vk2l::win {

namespace {

const wchar_t className[] = L"VK2LWindowThread";

UINT closureMessage()
{
    static const UINT message = RegisterWindowMessageW(L"VK2LRunClosure");
    return message;
}

} // namespace

WindowThread::WindowThread() : thread_(std::this_thread::get_id())
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = className;
    RegisterClassExW(&windowClass); // a second one finds it registered
    hwnd_ = CreateWindowExW(0, className, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, windowClass.hInstance, nullptr);
    if (hwnd_ == nullptr)
        throw std::runtime_error("Wine's window system could not start: no message window (error "
                                 + std::to_string(GetLastError()) + ")");
}

WindowThread::~WindowThread()
{
    // The queue is emptied before the window goes, since the messages hold the only pointers to
    // their closures. Both steps must run on the creating thread.
    MSG message;
    while (PeekMessageW(&message, hwnd_, closureMessage(), closureMessage(), PM_REMOVE))
        delete reinterpret_cast<std::function<void()>*>(message.lParam);
    DestroyWindow(hwnd_);
}

void WindowThread::post(std::function<void()> work) const
{
    auto closure = std::make_unique<std::function<void()>>(std::move(work));
    // The queue owns the closure only once posting succeeds; until then the unique_ptr does.
    if (PostMessageW(hwnd_, closureMessage(), 0, reinterpret_cast<LPARAM>(closure.get())))
        closure.release();
}

LRESULT CALLBACK WindowThread::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == closureMessage() && lParam != 0) {
        const std::unique_ptr<std::function<void()>> closure(reinterpret_cast<std::function<void()>*>(lParam));
        (*closure)();
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace vk2l::win
