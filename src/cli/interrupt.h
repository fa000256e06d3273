#pragma once

#include <atomic>

namespace vk2l::cli {

// Ctrl-C during long work: the first one (SIGINT) asks the work to stop at its next step, which
// leaves everything as it was; a second one ends the process at once, as Ctrl-C always does, and
// so does one outside long work. Held while a task runs.
class InterruptStops {
public:
    InterruptStops();
    ~InterruptStops();
    InterruptStops(const InterruptStops&) = delete;
    InterruptStops& operator=(const InterruptStops&) = delete;

    // Set once Ctrl-C came during a task; it stays set, so that the command's later work stops too.
    static const std::atomic<bool>& flag();
};

} // namespace vk2l::cli
