#pragma once

#include "platform/fs/advisory_lock.h"

#include <chrono>
#include <functional>
#include <filesystem>
#include <optional>
#include <string>

namespace vk2l {

// The one lock of the launcher, taken around everything that changes the game's files or the
// stored choices: every front end of every installation of one user takes the same one, since
// they share the settings store. Its file lies beside the store (the folder VK2L_REGISTRY_DIR
// names, else $XDG_CONFIG_HOME/vk2l/registry; on Windows, where the store is the registry,
// VK2L_REGISTRY_DIR or else the per-user data folder) and is never removed.
std::filesystem::path launcherLockFile();

// How long a command waits for a lock that another holds before it gives up.
inline constexpr std::chrono::milliseconds lockPatience{2500};

// The lock for one front end, taken again and again by its actions: a nested take while it is
// held costs nothing (the lock of the system belongs to one open file, so taking it twice in
// one process would wait for itself).
class SessionLock {
public:
    // holder: what this front end is, as another one that finds the lock held names it
    // ("vk2l-cli launch", "the launcher window"); the process is added to it.
    explicit SessionLock(std::string holder);

    // Held for the life of the object it returns; nothing when another holds the lock still
    // after waiting lockPatience: holderText() then says who. Raises when the lock file cannot be
    // made or opened.
    class Hold;
    std::optional<Hold> take();

    // Who held the lock when take() last gave up: "vk2l-cli launch, process 4711", or, when the
    // holder had not written its name yet, "another launcher".
    const std::string& heldBy() const { return heldBy_; }
    // Who holds it now; empty when it is free (or held by this front end).
    std::string currentHolder() const;

    // How long take() waits (lockPatience unless changed, as tests that expect it held do).
    void setPatience(std::chrono::milliseconds patience) { patience_ = patience; }

    // Runs each time the lock is taken afresh (not on a nested take), once it is held: what only
    // the holder of the lock may do before its action, such as removing what killed holders left.
    void whenTaken(std::function<void()> action) { whenTaken_ = std::move(action); }

private:
    std::string holder_;
    std::chrono::milliseconds patience_ = lockPatience;
    std::optional<AdvisoryLock> lock_;
    int depth_ = 0;
    std::string heldBy_;
    std::function<void()> whenTaken_;
};

class SessionLock::Hold {
public:
    explicit Hold(SessionLock& lock) : lock_(&lock) { ++lock_->depth_; }
    Hold(Hold&& other) noexcept : lock_(std::exchange(other.lock_, nullptr)) {}
    Hold& operator=(Hold&&) = delete;
    Hold(const Hold&) = delete;
    ~Hold()
    {
        if (lock_ != nullptr && --lock_->depth_ == 0)
            lock_->lock_.reset();
    }

private:
    SessionLock* lock_;
};

} // namespace vk2l
