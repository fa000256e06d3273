#pragma once

#include "platform/fs/unique_handle.h"

#include <filesystem>
#include <optional>
#include <string>

namespace vk2l {

// An advisory lock of the system on one lock file, shared by every process that takes it on the
// same file: flock on POSIX, LockFileEx on Windows. The system releases it when its holder ends,
// however it ends, so a crash never leaves it held. The file is made when missing and never
// removed (a lock file that went away between two takers would let both hold "the" lock); it
// holds the text of whoever holds the lock, so that a process that finds it held can say by
// whom. The file is opened close-on-exec: a program this process starts never inherits the lock.
class AdvisoryLock {
public:
    // Takes the lock if no one holds it, and writes holder into the file. Nothing when another
    // process holds it (or another object of this process: the lock belongs to an open file,
    // not to a process). Raises Cannot open file "<file>". <reason> when the file cannot be made
    // or opened.
    static std::optional<AdvisoryLock> tryTake(const std::filesystem::path& file, const std::string& holder);

    // What the holder wrote: empty when the lock is free, when the file is missing, or in the
    // moment between a taker's lock and its write.
    static std::string holderText(const std::filesystem::path& file);

    AdvisoryLock(AdvisoryLock&&) noexcept = default;
    AdvisoryLock& operator=(AdvisoryLock&&) noexcept = default;
    ~AdvisoryLock();

private:
    explicit AdvisoryLock(UniqueHandle file) : file_(std::move(file)) {}

    UniqueHandle file_;
};

} // namespace vk2l
