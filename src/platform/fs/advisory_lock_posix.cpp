#include "platform/fs/advisory_lock.h"

#include "platform/errors/launcher_error.h"
#include "platform/fs/file_ops.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vk2l {

std::optional<AdvisoryLock> AdvisoryLock::tryTake(const std::filesystem::path& file, const std::string& holder)
{
    forceDirectories(file.parent_path()); // a folder that cannot be made shows in the open
    UniqueHandle fd(::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!fd)
        throwFileError("Cannot open file", file, lastSystemError());
    int taken;
    do {
        taken = ::flock(fd.get(), LOCK_EX | LOCK_NB);
    } while (taken != 0 && errno == EINTR);
    if (taken != 0) {
        if (errno == EWOULDBLOCK)
            return std::nullopt;
        throwFileError("Cannot open file", file, lastSystemError());
    }
    // Who holds it, for whoever finds it held; a failure here costs only that sentence.
    if (::ftruncate(fd.get(), 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd.get(), holder.data(), holder.size(), 0);
    }
    return AdvisoryLock(std::move(fd));
}

std::string AdvisoryLock::holderText(const std::filesystem::path& file)
{
    const UniqueHandle fd(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd)
        return {};
    char text[512];
    const ssize_t got = ::pread(fd.get(), text, sizeof text, 0);
    return got > 0 ? std::string(text, static_cast<std::size_t>(got)) : std::string();
}

AdvisoryLock::~AdvisoryLock()
{
    if (!file_)
        return;
    // The text goes before the lock, so that a text in the file always names a holder.
    [[maybe_unused]] const int emptied = ::ftruncate(file_.get(), 0);
    ::flock(file_.get(), LOCK_UN);
}

} // namespace vk2l
