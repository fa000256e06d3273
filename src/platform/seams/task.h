#pragma once

#include "platform/seams/progress.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace vk2l {

// What a front end shows of a task at one moment.
struct ProgressSnapshot {
    std::string what;
    std::uint64_t done = 0;
    std::uint64_t total = 0; // 0: not known
    std::uint64_t bytesDone = 0;
    std::uint64_t bytesTotal = 0; // 0: no copy under way, or its size not known
};

// The count as both front ends show it: "12 of 30309", and during a copy ", 350 of 1024 MiB".
std::string countText(const ProgressSnapshot& snapshot);

// A front end's display of a task: a dialog, a terminal line. show() comes on the task's thread,
// at most once per Task::showEvery and at each new stage, so it need not thin out the calls.
class ProgressView {
public:
    virtual ~ProgressView() = default;
    virtual void show(const ProgressSnapshot& snapshot) = 0;
};

// How a task ended.
enum class TaskEnd {
    Finished,            // the work ran to its end, no stop asked for
    Cancelled,           // stopped at a step: the work undid itself as it unwound
    FinishedAfterCancel, // the stop came after the work's last step: its result stands, but
                         // what the caller would do next (start the game) should not follow
};

// Long work as one task: its progress, throttled here once for every front end, and its stop,
// which any thread may ask for (the window's Cancel) or a flag set by a signal handler (Ctrl-C)
// raises; the work sees it at its next step.
class Task : public Progress {
public:
    static constexpr std::chrono::milliseconds showEvery{50};

    // alsoStopOn: a flag outside the task that stops it too; it must outlive the task.
    explicit Task(ProgressView* view = nullptr, const std::atomic<bool>* alsoStopOn = nullptr)
        : view_(view), alsoStopOn_(alsoStopOn)
    {
    }

    // Where the progress is shown; set before run().
    void showOn(ProgressView* view) { view_ = view; }

    // Runs work with this task as its progress: TaskCancelled ends it as Cancelled; any other
    // error passes to the caller.
    TaskEnd run(const std::function<void(Progress&)>& work);

    // From any thread.
    void requestStop() noexcept { stop_.store(true, std::memory_order_relaxed); }
    bool stopRequested() const override
    {
        return stop_.load(std::memory_order_relaxed)
            || (alsoStopOn_ != nullptr && alsoStopOn_->load(std::memory_order_relaxed));
    }

    void stage(const std::string& what, std::uint64_t total) override;
    void advance(std::uint64_t done) override;
    void bytes(std::uint64_t done, std::uint64_t total) override;

private:
    void showWhenDue(bool now);

    ProgressView* view_;
    const std::atomic<bool>* alsoStopOn_;
    std::atomic<bool> stop_{false};
    ProgressSnapshot snapshot_;
    std::chrono::steady_clock::time_point lastShown_{};
};

} // namespace vk2l
