#include "cli/interrupt.h"

#include <csignal>
#include <mutex>

namespace vk2l::cli {

namespace {

std::atomic<bool> interrupted{false};
std::atomic<int> tasksRunning{0};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "a signal handler may only touch lock-free atomics");

extern "C" void onInterrupt(int signalNumber)
{
    // Whatever comes next is the default: the process ends.
    std::signal(signalNumber, SIG_DFL);
    if (tasksRunning.load() > 0) {
        interrupted.store(true);
        return;
    }
    std::raise(signalNumber);
}

} // namespace

InterruptStops::InterruptStops()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        // A Ctrl-C the caller ignores (a job started in the background) stays ignored.
        if (std::signal(SIGINT, onInterrupt) == SIG_IGN)
            std::signal(SIGINT, SIG_IGN);
    });
    ++tasksRunning;
}

InterruptStops::~InterruptStops() { --tasksRunning; }

const std::atomic<bool>& InterruptStops::flag() { return interrupted; }

} // namespace vk2l::cli
