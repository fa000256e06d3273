/*
 * Supplies the POSIX system calls behind FileStream and OpenFolder. Both ways of opening for
 * reading go through openRetrying() and then checkedForReading(), which accepts only regular
 * files. Reads, writes and copies pass the offset explicitly, so the descriptor's own position
 * plays no part and position_ alone says where the stream stands. systemRead() and systemWrite()
 * report failures through their error argument, while the size, sync and open calls raise them.
 */
#include "platform/fs/file_stream.h"

#include "platform/errors/launcher_error.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vk2l {

namespace {

// O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer forever.
constexpr int readFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// A relative name is looked up below folderFd, an absolute one ignores it. mode counts only with
// O_CREAT. On failure errno is still that of openat, so callers must read it before any other
// call.
int openRetrying(int folderFd, const char* name, int flags, unsigned mode = 0)
{
    int fd;
    do {
        fd = ::openat(folderFd, name, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

FileStream FileStream::checkedForReading(Handle fd, std::filesystem::path path)
{
    // The stream owns the descriptor from here on, so each throw below closes it.
    FileStream stream(fd, std::move(path));
    struct stat info;
    if (::fstat(fd, &info) != 0)
        throwFileError("Cannot open file", stream.path_, lastSystemError());
    // Opening a folder with O_RDONLY succeeds, so it has to be turned away here rather than at the
    // first read.
    if (S_ISDIR(info.st_mode))
        throwFileError("Cannot open file", stream.path_, systemError(EISDIR));
    if (!S_ISREG(info.st_mode))
        throwFileError("Cannot open file", stream.path_, "Not a regular file", systemError(EINVAL));
    stream.readOnly_ = true;
    stream.sizeAtOpen_ = static_cast<std::uint64_t>(info.st_size);
    return stream;
}

FileStream FileStream::openReadResolved(const std::filesystem::path& path)
{
    const int fd = openRetrying(AT_FDCWD, path.c_str(), readFlags);
    if (fd < 0)
        throwFileError("Cannot open file", path, lastSystemError());
    return checkedForReading(fd, path);
}

OpenFolder::OpenFolder(const std::filesystem::path& folder) : path_(folder)
{
    handle_.reset(openRetrying(AT_FDCWD, folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!handle_)
        throwFileError("Cannot enter folder", folder, lastSystemError());
}

OpenFolder::~OpenFolder() = default;

FileStream OpenFolder::openRead(const std::string& name) const
{
    // Only the bare name goes to the system; the joined path serves messages and path().
    const int fd = openRetrying(handle_.get(), name.c_str(), readFlags);
    if (fd < 0)
        throwFileError("Cannot open file", path_ / name, lastSystemError());
    return FileStream::checkedForReading(fd, path_ / name);
}

FileStream FileStream::createExclusive(const std::filesystem::path& path, unsigned mode)
{
    const int fd = openRetrying(AT_FDCWD, path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0)
        throwFileError("Cannot create file", path, lastSystemError());
    return {fd, path};
}

std::uint64_t FileStream::systemSize() const
{
    struct stat info;
    if (::fstat(handle_.get(), &info) != 0)
        failRead(lastSystemError());
    return static_cast<std::uint64_t>(info.st_size);
}

std::size_t FileStream::systemRead(std::uint64_t offset, void* buffer, std::size_t count, std::error_code& error)
{
    for (;;) {
        const ssize_t got = ::pread(handle_.get(), buffer, count, static_cast<off_t>(offset));
        // Zero means the end of the file and leaves error untouched, so the caller has to pass
        // error in clear to tell the two apart.
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR) {
            error = lastSystemError();
            return 0;
        }
    }
}

std::size_t FileStream::systemWrite(std::uint64_t offset, const void* buffer, std::size_t count, std::error_code& error)
{
    for (;;) {
        const ssize_t put = ::pwrite(handle_.get(), buffer, count, static_cast<off_t>(offset));
        // The system may take fewer bytes than asked, say 4 of 10; the caller must write the other
        // 6 at offset + 4.
        if (put >= 0)
            return static_cast<std::size_t>(put);
        if (errno != EINTR) {
            error = lastSystemError();
            return 0;
        }
    }
}

// pending_ must be empty on entry: its bytes end at position_, which moves here without them.
std::uint64_t FileStream::kernelCopy(FileStream& source, std::uint64_t count)
{
    std::uint64_t copied = 0;
#ifdef __linux__
    // The kernel copies (or shares extents) without the data passing through this process.
    while (copied < count) {
        // The call advances the offsets it is given, so it gets copies.
        auto from = static_cast<off64_t>(source.position_);
        auto to = static_cast<off64_t>(position_);
        const ssize_t done = ::copy_file_range(source.handle_.get(), &from, handle_.get(), &to, count - copied, 0);
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0)
            break; // not between these files: the caller copies the rest through a buffer
        // The source ended before count bytes; without raising, the loop would never finish.
        if (done == 0)
            source.failRead({});
        // Both positions move with each piece. If 4 of 10 MiB are copied and the next call fails,
        // the caller gets 4 MiB back and can go on from there.
        source.position_ += static_cast<std::uint64_t>(done);
        position_ += static_cast<std::uint64_t>(done);
        copied += static_cast<std::uint64_t>(done);
    }
#else
    (void)source;
    (void)count;
#endif
    return copied;
}

void FileStream::startWriteBack()
{
#ifdef __linux__
    // Starts the write-back of everything dirty so far and returns at once; errors surface in
    // the final sync.
    ::sync_file_range(handle_.get(), 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

void FileStream::systemSync()
{
    // This reaches only what the system already holds, so pending_ must be flushed first.
    if (::fsync(handle_.get()) != 0)
        failWrite(lastSystemError());
}

} // namespace vk2l
