/*
 * Gives the front ends of one user a single lock file and lets each take it repeatedly. The first
 * take() acquires the system lock, waiting within its patience; later ones only count up depth_,
 * and the last Hold to go releases it.
 */
#include "session/session_lock.h"

#include "launch/launcher_folders.h"
#include "platform/paths/native_path.h"
#include "platform/store/registry_store.h"

#include <cstdlib>
#include <thread>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace vk2l {

namespace {

long processId()
{
#ifdef _WIN32
    return _getpid();
#else
    return ::getpid();
#endif
}

} // namespace

std::filesystem::path launcherLockFile()
{
#ifdef _WIN32
    const char* chosen = std::getenv("VK2L_REGISTRY_DIR");
    // An empty variable counts as unset, so the lock never lands in a relative folder by accident.
    const std::filesystem::path folder = chosen != nullptr && *chosen != '\0' ? pathFromText(chosen) : userDataFolder();
#else
    const std::filesystem::path folder = registryStoreFolder();
#endif
    return folder / "vk2l.lock";
}

SessionLock::SessionLock(std::string holder) : holder_(std::move(holder) + ", process " + std::to_string(processId())) {}

std::optional<SessionLock::Hold> SessionLock::take()
{
    if (depth_ > 0)
        return Hold(*this);
    const std::filesystem::path file = launcherLockFile();
    const auto giveUpAt = std::chrono::steady_clock::now() + patience_;
    for (;;) {
        if (std::optional<AdvisoryLock> taken = AdvisoryLock::tryTake(file, holder_)) {
            lock_ = std::move(taken);
            heldBy_.clear();
            // The hold exists before the callback runs: depth_ is then 1, so a take() inside the
            // callback nests, and the lock is released if the callback throws.
            Hold hold(*this);
            if (whenTaken_)
                whenTaken_();
            return hold;
        }
        // Checked after the attempt, so even a patience of zero tries once.
        if (std::chrono::steady_clock::now() >= giveUpAt)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    heldBy_ = AdvisoryLock::holderText(file);
    if (heldBy_.empty())
        heldBy_ = "another launcher";
    return std::nullopt;
}

std::string SessionLock::currentHolder() const
{
    if (depth_ > 0)
        return {};
    const std::filesystem::path file = launcherLockFile();
    // A lock gained by this probe is let go again on return.
    if (std::optional<AdvisoryLock> free = AdvisoryLock::tryTake(file, holder_))
        return {};
    const std::string holder = AdvisoryLock::holderText(file);
    return holder.empty() ? "another launcher" : holder;
}

} // namespace vk2l
