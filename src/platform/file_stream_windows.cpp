/*
 * Reads and writes files at explicit offsets over Win32 handles, with INVALID_HANDLE_VALUE marking
 * a stream that owns none. Each ReadFile or WriteFile gets position_ in an OVERLAPPED, and
 * position_ then advances by the bytes transferred. The handles are opened without
 * FILE_FLAG_OVERLAPPED, so a call has finished when it returns. Copies go through readExact and
 * write one chunk at a time, and failures leave through failRead or failWrite with the path.
 */
#include "platform/file_stream.h"

#include "platform/launcher_error.h"
#include "platform/native_path.h"

#include <memory>
#include <utility>
#include <windows.h>

namespace vk2l {

namespace {

constexpr std::size_t copyBufferSize = 1 << 20;

// While the handle is open, others may read, rename or delete the file, but not open it for
// writing. The open itself fails if someone already holds the file open for writing.
HANDLE openOrThrow(const std::string& fsPath, DWORD access, DWORD disposition, const char* what)
{
    HANDLE handle = CreateFileA(fsPath.c_str(), access, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        throwFileError(what, fsPath, lastSystemError());
    return handle;
}

// Splits a 64-bit offset into the two halves Win32 expects: 5 GiB, 0x140000000, becomes Offset
// 0x40000000 and OffsetHigh 1.
OVERLAPPED at(std::uint64_t offset)
{
    OVERLAPPED where{};
    where.Offset = static_cast<DWORD>(offset);
    where.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return where;
}

} // namespace

FileStream FileStream::openRead(const std::string& path) { return openReadResolved(toFileSystemPath(path)); }

FileStream FileStream::create(const std::string& path) { return createResolved(toFileSystemPath(path)); }

FileStream FileStream::openReadResolved(const std::string& fsPath)
{
    return {openOrThrow(fsPath, GENERIC_READ, OPEN_EXISTING, "Cannot open file"), fsPath};
}

FileStream FileStream::createResolved(const std::string& fsPath, bool)
{
    return {openOrThrow(fsPath, GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS, "Cannot create file"), fsPath};
}

FileStream FileStream::createExclusive(const std::string& fsPath, unsigned)
{
    // CREATE_NEW fails when the name exists, where CREATE_ALWAYS would empty that file.
    return {openOrThrow(fsPath, GENERIC_READ | GENERIC_WRITE, CREATE_NEW, "Cannot create file"), fsPath};
}

FileStream::FileStream(FileStream&& other) noexcept
    : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)), path_(std::move(other.path_)),
      position_(other.position_), writeBackAsWritten_(other.writeBackAsWritten_)
{
}

FileStream& FileStream::operator=(FileStream&& other) noexcept
{
    if (this != &other) {
        // The handle held so far is closed before it is overwritten, or it would leak; the
        // self-check keeps a stream from closing the handle it is to keep.
        close();
        handle_ = std::exchange(other.handle_, INVALID_HANDLE_VALUE);
        path_ = std::move(other.path_);
        position_ = other.position_;
        writeBackAsWritten_ = other.writeBackAsWritten_;
    }
    return *this;
}

FileStream::~FileStream() { close(); }

bool FileStream::isOpen() const { return handle_ != INVALID_HANDLE_VALUE; }

void FileStream::close()
{
    if (handle_ != INVALID_HANDLE_VALUE)
        CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE));
}

std::uint64_t FileStream::size() const
{
    LARGE_INTEGER size;
    if (!GetFileSizeEx(handle_, &size))
        failRead(lastSystemError());
    return static_cast<std::uint64_t>(size.QuadPart);
}

std::size_t FileStream::read(void* buffer, std::size_t count)
{
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        OVERLAPPED where = at(position_);
        DWORD got = 0;
        // ReadFile takes a 32-bit count, so large requests go in pieces of at most 1 GiB: 2.5 GiB
        // is asked for as 1, 1 and 0.5.
        const DWORD want = static_cast<DWORD>(count - done < (1u << 30) ? count - done : (1u << 30));
        if (!ReadFile(handle_, bytes + done, want, &got, &where)) {
            // With an offset in an OVERLAPPED, a read starting at the end of the file fails with
            // this code. It ends the loop as a short read, not as an error.
            if (GetLastError() == ERROR_HANDLE_EOF)
                break;
            failRead(lastSystemError());
        }
        if (got == 0)
            break;
        done += got;
        position_ += got;
    }
    return done;
}

void FileStream::readExact(void* buffer, std::size_t count)
{
    // Fewer bytes without a system error means the file ended, which failRead recognises by the
    // empty code.
    if (read(buffer, count) != count)
        failRead({});
}

void FileStream::write(const void* buffer, std::size_t count)
{
    const auto* bytes = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        OVERLAPPED where = at(position_);
        DWORD put = 0;
        const DWORD want = static_cast<DWORD>(count - done < (1u << 30) ? count - done : (1u << 30));
        if (!WriteFile(handle_, bytes + done, want, &put, &where) || put == 0)
            failWrite(lastSystemError());
        done += put;
        position_ += put;
    }
}

void FileStream::copyFrom(FileStream& source, std::uint64_t count)
{
    const auto buffer = std::make_unique<char[]>(copyBufferSize);
    while (count > 0) {
        const std::size_t chunk = count < copyBufferSize ? static_cast<std::size_t>(count) : copyBufferSize;
        // Raises if the source ends early; chunks copied before that stay written and both
        // positions stay advanced.
        source.readExact(buffer.get(), chunk);
        write(buffer.get(), chunk);
        count -= chunk;
    }
}

// Windows' lazy writer already writes dirty pages as they accumulate.
void FileStream::wrote(std::uint64_t) {}

void FileStream::sync()
{
    if (!FlushFileBuffers(handle_))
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
