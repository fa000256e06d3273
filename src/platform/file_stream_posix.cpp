/*
 * Reads and writes files at explicit offsets over POSIX descriptors. A stream owns one descriptor
 * and keeps its own position_, which reads, writes and copies pass to the kernel and advance by
 * the bytes really moved, so the descriptor's own offset plays no part. The factories here open
 * through openOrThrow, and transfers loop until they are complete, the file ends or an error is
 * raised through failRead or failWrite. Bytes written are also counted in wrote(), which starts
 * early write-back when the stream asked for it.
 */
#include "platform/file_stream.h"

#include "platform/launcher_error.h"
#include "platform/native_path.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace vk2l {

namespace {

// Small enough to stay in the processor's cache between the read and the write.
constexpr std::size_t copyBufferSize = 128 << 10;
// How much written data may wait before it is handed to the disk.
constexpr std::uint64_t writeBackChunk = 8 << 20;

// Adds O_CLOEXEC to every open, so that a program started later does not inherit the descriptor,
// and retries when a signal interrupts the call. The mode counts only with O_CREAT, and the umask
// still reduces it.
int openOrThrow(const std::string& fsPath, int flags, unsigned mode, const char* what)
{
    int fd;
    do {
        fd = ::open(fsPath.c_str(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        throwFileError(what, fsPath, lastSystemError());
    return fd;
}

} // namespace

FileStream FileStream::openRead(const std::string& path) { return openReadResolved(toFileSystemPath(path)); }

FileStream FileStream::create(const std::string& path) { return createResolved(toFileSystemPath(path)); }

FileStream FileStream::openReadResolved(const std::string& fsPath)
{
    FileStream stream(openOrThrow(fsPath, O_RDONLY, 0, "Cannot open file"), fsPath);
    // POSIX lets a folder be opened with O_RDONLY, so it is refused here instead of at the first
    // read. The stream already owns the descriptor, so the throw also closes it.
    struct stat info;
    if (::fstat(stream.handle_, &info) == 0 && S_ISDIR(info.st_mode))
        throwFileError("Cannot open file", fsPath, systemError(EISDIR));
    return stream;
}

FileStream FileStream::createResolved(const std::string& fsPath, bool followLinks)
{
    return {openOrThrow(fsPath, O_RDWR | O_CREAT | O_TRUNC | (followLinks ? 0 : O_NOFOLLOW), 0666, "Cannot create file"),
            fsPath};
}

FileStream FileStream::createExclusive(const std::string& fsPath, unsigned mode)
{
    // O_EXCL makes the check and the creation one step: a name already taken, even by a dangling
    // link, fails with EEXIST.
    return {openOrThrow(fsPath, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, mode, "Cannot create file"), fsPath};
}

// The source is left with -1, so its destructor closes nothing and the descriptor keeps a single
// owner.
FileStream::FileStream(FileStream&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), path_(std::move(other.path_)), position_(other.position_),
      writeBackAsWritten_(other.writeBackAsWritten_), notWrittenBack_(other.notWrittenBack_)
{
}

FileStream& FileStream::operator=(FileStream&& other) noexcept
{
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, -1);
        path_ = std::move(other.path_);
        position_ = other.position_;
        writeBackAsWritten_ = other.writeBackAsWritten_;
        notWrittenBack_ = other.notWrittenBack_;
    }
    return *this;
}

FileStream::~FileStream() { close(); }

bool FileStream::isOpen() const { return handle_ >= 0; }

void FileStream::close()
{
    if (handle_ >= 0)
        ::close(std::exchange(handle_, -1));
}

std::uint64_t FileStream::size() const
{
    struct stat info;
    if (::fstat(handle_, &info) != 0)
        failRead(lastSystemError());
    return static_cast<std::uint64_t>(info.st_size);
}

std::size_t FileStream::read(void* buffer, std::size_t count)
{
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        // A call may return less than asked: if 100 bytes are wanted and 60 arrive, the next call
        // asks for 40 at a position 60 further on.
        const ssize_t got = ::pread(handle_, bytes + done, count - done, static_cast<off_t>(position_));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            failRead(lastSystemError());
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
        position_ += static_cast<std::uint64_t>(got);
    }
    return done;
}

void FileStream::readExact(void* buffer, std::size_t count)
{
    // A short count without a system error means the file ended; the empty error code makes
    // failRead say so.
    if (read(buffer, count) != count)
        failRead({});
}

void FileStream::write(const void* buffer, std::size_t count)
{
    const auto* bytes = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t put = ::pwrite(handle_, bytes + done, count - done, static_cast<off_t>(position_));
        if (put < 0 && errno == EINTR)
            continue;
        // A result of 0 sets no errno and could repeat forever, so it is raised as EIO.
        if (put <= 0)
            failWrite(put < 0 ? lastSystemError() : systemError(EIO));
        done += static_cast<std::size_t>(put);
        position_ += static_cast<std::uint64_t>(put);
    }
    wrote(count);
}

void FileStream::wrote(std::uint64_t count)
{
    if (!writeBackAsWritten_)
        return;
    // With the 8 MiB chunk, three writes of 3 MiB count 3, 6 and 9; the third starts the
    // write-back and resets the count.
    notWrittenBack_ += count;
    if (notWrittenBack_ < writeBackChunk)
        return;
    notWrittenBack_ = 0;
#ifdef __linux__
    // Starts the write-back of everything dirty so far and returns at once; errors surface in
    // the final sync.
    ::sync_file_range(handle_, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

void FileStream::copyFrom(FileStream& source, std::uint64_t count)
{
#ifdef __linux__
    // The kernel copies (or shares extents) without the data passing through this process.
    while (count > 0) {
        auto from = static_cast<off64_t>(source.position_);
        auto to = static_cast<off64_t>(position_);
        const ssize_t copied = ::copy_file_range(source.handle_, &from, handle_, &to, count, 0);
        if (copied < 0 && errno == EINTR)
            continue;
        if (copied < 0)
            break; // not supported between these files: copy through a buffer below
        // The source ended before count bytes were copied, so the error names the source, not this
        // stream.
        if (copied == 0)
            source.failRead({});
        source.position_ += static_cast<std::uint64_t>(copied);
        position_ += static_cast<std::uint64_t>(copied);
        count -= static_cast<std::uint64_t>(copied);
        // The kernel's copy bypasses write(), so its bytes are counted here.
        wrote(static_cast<std::uint64_t>(copied));
    }
#endif
    if (count == 0)
        return;
    // Both positions and count already reflect what the kernel copied, so this loop resumes at the
    // first byte still missing.
    const auto buffer = std::make_unique<char[]>(copyBufferSize);
    while (count > 0) {
        const std::size_t chunk = count < copyBufferSize ? static_cast<std::size_t>(count) : copyBufferSize;
        source.readExact(buffer.get(), chunk);
        write(buffer.get(), chunk);
        count -= chunk;
    }
}

void FileStream::sync()
{
    if (::fsync(handle_) != 0)
        failWrite(lastSystemError());
}

void FileStream::failRead(std::error_code error) const
{
    if (!error)
        throw LauncherError("Cannot read file \"" + path_ + "\". Unexpected end of file");
    throwFileError("Cannot read file", path_, error);
}

void FileStream::failWrite(std::error_code error) const { throwFileError("Cannot write file", path_, error); }

} // namespace vk2l
