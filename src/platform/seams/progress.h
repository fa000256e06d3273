#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <string>

namespace vk2l {

// Raised at a step of long work whose stop was asked for (the player's Cancel, Ctrl-C). It is no
// LauncherError on purpose: the work's own error handling lets it pass, and the destructors on
// the way discard what was half done (an atomic writer's temporary, a held lock).
class TaskCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "Cancelled"; }
};

// How long work (a scan, an archive being unpacked or built, a launch) tells how far it has got,
// and the points at which it may be stopped. The work calls stage() when it starts a new part,
// advance() once per entry or file and bytes() during a long copy; each of them is also a step at
// which a stop that was asked for ends the work by raising TaskCancelled. All must stay cheap:
// they come many thousand times a second.
class Progress {
public:
    virtual ~Progress() = default;

    // A new part of the work: what it does ("Writing the game's archive") and how many steps it
    // has (0 when that is not known in advance).
    virtual void stage(const std::string& what, std::uint64_t total) = 0;

    // done steps of the current part are finished.
    virtual void advance(std::uint64_t done) = 0;

    // done of total bytes of the current part are written (total 0: not known). Moves during a
    // copy of one large file, where advance() would not.
    virtual void bytes(std::uint64_t done, std::uint64_t total)
    {
        (void)done;
        (void)total;
        checkpoint();
    }

    // Whether a stop was asked for; work that is past the point where it could still undo itself
    // may look, and finish.
    virtual bool stopRequested() const { return false; }

    // Raises TaskCancelled when a stop was asked for and no StopsHeld holds it off.
    void checkpoint() const
    {
        if (held_.load(std::memory_order_relaxed) == 0 && stopRequested())
            throw TaskCancelled();
    }

private:
    friend class StopsHeld;
    std::atomic<int> held_{0}; // atomic: noProgress() is shared by every thread
};

// Holds off stops for a step that must finish once begun (a mod's archive being unpacked over its
// own folder): the steps inside report their progress but end nothing; the first step after it
// stops the work.
class StopsHeld {
public:
    explicit StopsHeld(Progress& progress) : progress_(progress) { ++progress_.held_; }
    ~StopsHeld() { --progress_.held_; }
    StopsHeld(const StopsHeld&) = delete;
    StopsHeld& operator=(const StopsHeld&) = delete;

private:
    Progress& progress_;
};

// For callers that want no report and never stop.
Progress& noProgress();

} // namespace vk2l
