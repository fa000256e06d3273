/*
 * Appends to a file, measures it and locks a lock file through POSIX calls. appendToFile takes no
 * lock itself; a caller that must keep a replacing writer out holds a FileLock around it. The lock
 * belongs to the open file that tryTake hands to the returned object.
 */
#include "platform/fs/append_file.h"

#include "platform/errors/launcher_error.h"
#include "platform/fs/unique_handle.h"

#include <cerrno>
#include <system_error>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vk2l {

void appendToFile(const std::filesystem::path& file, std::string_view bytes, unsigned mode)
{
    const UniqueHandle fd(::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC,
                                 static_cast<mode_t>(mode)));
    if (!fd)
        throwFileError("Cannot write file", file, lastSystemError());
    ssize_t written;
    // EINTR means that no byte was written yet, so the repeat cannot add the line twice.
    do {
        written = ::write(fd.get(), bytes.data(), bytes.size());
    } while (written < 0 && errno == EINTR);
    if (written < 0)
        throwFileError("Cannot write file", file, lastSystemError());
    // The rest is not sent in a second write, because another process's line could land between
    // the two halves.
    if (static_cast<std::size_t>(written) != bytes.size())
        throwFileError("Cannot write file", file, "Only part of the line was written (the disk may be full)",
                       std::make_error_code(std::errc::no_space_on_device));
}

std::uintmax_t fileSizeOrZero(const std::filesystem::path& file)
{
    struct stat status{};
    // Only a regular file has a size here: a folder gives 0, and a link gives its target's size.
    return ::stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) ? static_cast<std::uintmax_t>(status.st_size) : 0;
}

std::optional<FileLock> FileLock::tryTake(const std::filesystem::path& lockFile, Kind kind)
{
    UniqueHandle fd(::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd)
        throwFileError("Cannot open file", lockFile, lastSystemError());
    int taken;
    do {
        taken = ::flock(fd.get(), (kind == Kind::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB);
    } while (taken != 0 && errno == EINTR);
    if (taken != 0) {
        if (errno == EWOULDBLOCK)
            return std::nullopt;
        throwFileError("Cannot open file", lockFile, lastSystemError());
    }
    return FileLock(std::move(fd));
}

FileLock::~FileLock()
{
    // flock's lock is shared by duplicates of the descriptor, so unlocking outright frees it even
    // while a duplicate stays open.
    if (file_)
        ::flock(file_.get(), LOCK_UN);
}

} // namespace vk2l
