#pragma once

#include <functional>

namespace vk2l {

// While a scan, a launch, a Backup, a Restore or an install runs, the window starts no other:
// the handlers that would start one, change the catalogue or touch the game's files do nothing
// meanwhile (a window's events still arrive while the task's progress dialog runs). One counter
// per window; a scope holds it for the task's length.
class BusyCount {
public:
    bool busy() const { return count_ > 0; }
    // Runs when the window becomes busy (true) and idle again (false): the list's menu follows it.
    std::function<void(bool busy)> onChange;

    class Scope {
    public:
        explicit Scope(BusyCount& count);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        BusyCount& count_;
    };

private:
    int count_ = 0;
};

} // namespace vk2l
