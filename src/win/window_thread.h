#pragma once

#include <windows.h>

#include <functional>
#include <future>
#include <thread>

namespace vk2l::win {

// Work handed to the window's thread from any other: a message-only window there, and a
// registered message whose LPARAM carries a closure that the window runs and frees. Closures
// still queued when it goes are freed without being run.
class WindowThread {
public:
    WindowThread(); // on the window's thread
    ~WindowThread();
    WindowThread(const WindowThread&) = delete;
    WindowThread& operator=(const WindowThread&) = delete;

    bool onWindowThread() const { return std::this_thread::get_id() == thread_; }
    void post(std::function<void()> work) const;
    // Runs ask on the window's thread and waits for its answer (at once when called there).
    template <typename Ask>
    auto call(Ask ask) const -> decltype(ask())
    {
        if (onWindowThread())
            return ask();
        std::packaged_task<decltype(ask())()> task(std::move(ask));
        auto answer = task.get_future();
        post([&task] { task(); });
        return answer.get();
    }

private:
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    HWND hwnd_ = nullptr;
    std::thread::id thread_;
};

} // namespace vk2l::win
