/*
 * Moves bytes between callers and an open file, tracking the position itself and giving an offset
 * to each system read and write. Small writes collect in pending_, whose bytes end at position_,
 * so whatever moves the position or looks at the file flushes first. Larger copies try the kernel
 * and fall back to a buffer, while cloneFrom shares whole blocks where the file system can. Write
 * errors may therefore surface in a later call than the write that caused them.
 */
#include "platform/fs/file_stream.h"

#include "platform/errors/launcher_error.h"
#include "platform/paths/native_path.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace vk2l {

namespace {

constexpr std::size_t pendingLimit = 1 << 20;
// Smaller copies go through the write buffer: one read each, no kernel copy call of their own.
constexpr std::size_t smallCopy = 64 << 10;
// Large copies without the kernel's help go through a buffer small enough to stay in the
// processor's cache between the read and the write.
constexpr std::size_t copyBufferSize = 128 << 10;
// How much of a watched copy goes between two reports: a few a second on a slow disk.
constexpr std::uint64_t reportedPiece = 8 << 20;
// How much written data may wait before it is handed to the disk.
constexpr std::uint64_t writeBackChunk = 8 << 20;

} // namespace

FileStream FileStream::openRead(const std::filesystem::path& path) { return openReadResolved(pathToRead(path)); }

FileStream::FileStream(FileStream&& other) noexcept
    : handle_(std::move(other.handle_)), path_(std::move(other.path_)), position_(other.position_),
      sizeAtOpen_(other.sizeAtOpen_), readOnly_(other.readOnly_), pending_(std::move(other.pending_)),
      writeBackAsWritten_(other.writeBackAsWritten_), notWrittenBack_(other.notWrittenBack_)
{
    // With nothing pending, the moved-from stream's destructor has nothing to write through a
    // handle it has given away.
    other.pending_.clear();
}

FileStream& FileStream::operator=(FileStream&& other) noexcept
{
    if (this != &other) {
        // The function is noexcept, so an error from writing out the old file's bytes must stop
        // here or it would end the program.
        try {
            close();
        } catch (...) {
            handle_.reset();
        }
        handle_ = std::move(other.handle_);
        path_ = std::move(other.path_);
        position_ = other.position_;
        sizeAtOpen_ = other.sizeAtOpen_;
        readOnly_ = other.readOnly_;
        pending_ = std::move(other.pending_);
        writeBackAsWritten_ = other.writeBackAsWritten_;
        notWrittenBack_ = other.notWrittenBack_;
        other.pending_.clear();
    }
    return *this;
}

FileStream::~FileStream()
{
    try {
        flush();
    } catch (...) {
        // Nobody is left to tell; writers that care close() themselves.
    }
}

// The handle is released even when the last flush fails, and the error then goes to the caller.
// Closing again does nothing.
void FileStream::close()
{
    if (!isOpen())
        return;
    try {
        flush();
    } catch (...) {
        handle_.reset();
        throw;
    }
    handle_.reset();
}

bool FileStream::isOpen() const { return handle_.valid(); }

void FileStream::seek(std::uint64_t offset)
{
    // Pending bytes are placed by counting back from position_, so they must be written before it
    // changes.
    flush();
    position_ = offset;
}

std::size_t FileStream::read(void* buffer, std::size_t count)
{
    flush();
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    // One system read may give less than asked, so the loop goes on until the count is met or a
    // read gives nothing, which is the end of the file.
    while (done < count) {
        std::error_code error;
        const std::size_t got = systemRead(position_, bytes + done, count - done, error);
        if (error)
            failRead(error);
        if (got == 0)
            break;
        done += got;
        position_ += got;
    }
    return done;
}

void FileStream::readExact(void* buffer, std::size_t count)
{
    if (read(buffer, count) != count)
        failRead({});
}

void FileStream::write(const void* buffer, std::size_t count)
{
    const auto* bytes = static_cast<const char*>(buffer);
    if (pending_.size() + count > pendingLimit)
        flush();
    // A block this large skips the buffer. Order is kept, because anything pending would have
    // taken the sum over the limit and been flushed above.
    if (count >= pendingLimit) {
        writeThrough(bytes, count);
        return;
    }
    pending_.insert(pending_.end(), bytes, bytes + count);
    position_ += count;
}

void FileStream::flush()
{
    if (pending_.empty())
        return;
    // Steps back to where the pending bytes begin: with 300 pending at position 1300, writing
    // starts at 1000 and writeThrough brings the position back to 1300.
    position_ -= pending_.size();
    try {
        writeThrough(pending_.data(), pending_.size());
    } catch (...) {
        // Dropped after a failure, so that the destructor does not try the same bytes again.
        pending_.clear();
        throw;
    }
    pending_.clear();
}

std::uint64_t FileStream::size()
{
    if (readOnly_)
        return sizeAtOpen_;
    flush();
    return systemSize();
}

void FileStream::sync()
{
    flush();
    systemSync();
}

void FileStream::writeThrough(const char* bytes, std::size_t count)
{
    std::size_t done = 0;
    while (done < count) {
        std::error_code error;
        const std::size_t put = systemWrite(position_, bytes + done, count - done, error);
        // A write that takes nothing without an error is raised as one, or the loop would never
        // end.
        if (error || put == 0)
            failWrite(error ? error : std::make_error_code(std::errc::io_error));
        done += put;
        position_ += put;
    }
    wrote(count);
}

void FileStream::wrote(std::uint64_t count)
{
    if (!writeBackAsWritten_)
        return;
    notWrittenBack_ += count;
    // Counts up to 8 MiB before each hand-over, so small writes do not each cause one.
    if (notWrittenBack_ < writeBackChunk)
        return;
    notWrittenBack_ = 0;
    startWriteBack();
}

void FileStream::copyFrom(FileStream& source, std::uint64_t count, const CopyReport& copied)
{
    if (count <= smallCopy) {
        if (pending_.size() + count > pendingLimit)
            flush();
        const std::size_t start = pending_.size();
        // Room is made at the buffer's tail and the source is read straight into it. If that read
        // fails the tail is cut off again, so no unread bytes get written. The copied callback is
        // not called on this path.
        pending_.resize(start + static_cast<std::size_t>(count));
        try {
            source.readExact(pending_.data() + start, static_cast<std::size_t>(count));
        } catch (...) {
            pending_.resize(start);
            throw;
        }
        position_ += count;
        return;
    }
    flush();
    // The kernel copies from the file itself and would miss bytes still in the source's buffer.
    source.flush();
    // Whoever watches the copy hears of it piece by piece; else the kernel takes it in one go.
    const std::uint64_t piece = copied ? reportedPiece : count;
    std::uint64_t done = 0;
    bool kernelCopies = true;
    std::unique_ptr<char[]> buffer;
    while (done < count) {
        std::uint64_t left = std::min(piece, count - done);
        if (kernelCopies) {
            const std::uint64_t byKernel = kernelCopy(source, left);
            if (byKernel > 0)
                wrote(byKernel);
            // One short kernel copy ends its use for the whole call. If it takes 3 MiB of an 8 MiB
            // piece, the other 5 MiB go through the buffer in 40 chunks, as do all later pieces.
            kernelCopies = byKernel == left;
            done += byKernel;
            left -= byKernel;
        }
        if (left > 0 && !buffer)
            buffer = std::make_unique<char[]>(copyBufferSize);
        while (left > 0) {
            const std::size_t chunk = left < copyBufferSize ? static_cast<std::size_t>(left) : copyBufferSize;
            source.readExact(buffer.get(), chunk);
            writeThrough(buffer.get(), chunk);
            left -= chunk;
            done += chunk;
        }
        if (copied)
            copied(done);
    }
}

// Copies a range to the same offsets in this file, sharing the whole blocks inside it and copying
// the ragged ends. Returns the number of bytes shared, 0 if none.
std::uint64_t FileStream::cloneFrom(FileStream& source, std::uint64_t begin, std::uint64_t end, const CopyReport& copied)
{
    const auto copy = [&](std::uint64_t from, std::uint64_t to) {
        source.seek(from);
        seek(from);
        // copyFrom counts from the start of its own part, so the count is shifted to run from
        // begin. Without a watcher it stays empty, which keeps copyFrom from splitting the copy
        // into pieces.
        CopyReport fromBegin;
        if (copied)
            fromBegin = [&](std::uint64_t bytes) { copied(from - begin + bytes); };
        copyFrom(source, to - from, fromBegin);
    };
    flush();
    const std::uint64_t block = sharingBlock();
    // Rounds begin up and end down to block edges. With blocks of 4096, the range 1000 to 10000
    // gives first 4096 and last 8192: 3096 bytes copied, 4096 shared, 1808 copied. A block of 0
    // makes both equal end, so everything is copied.
    const std::uint64_t first = block == 0 ? end : (begin + block - 1) / block * block;
    const std::uint64_t last = block == 0 ? end : end / block * block;
    if (first >= last) {
        copy(begin, end);
        return 0;
    }
    copy(begin, first);
    // The clone itself is the probe: a file system that cannot share says so at once (EOPNOTSUPP,
    // EXDEV, EINVAL), and then the range is copied as any other.
    const bool shared = systemClone(source, first, last - first);
    if (shared) {
        seek(last);
        if (copied)
            copied(last - begin);
    } else
        copy(first, last);
    copy(last, end);
    return shared ? last - first : 0;
}

void FileStream::failRead(std::error_code error) const
{
    if (!error)
        throwFileError("Cannot read file", path_, "Unexpected end of file", std::make_error_code(std::errc::io_error));
    throwFileError("Cannot read file", path_, error);
}

void FileStream::failWrite(std::error_code error) const { throwFileError("Cannot write file", path_, error); }

} // namespace vk2l
