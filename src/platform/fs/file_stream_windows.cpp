#include "platform/fs/file_stream.h"

#include "platform/errors/launcher_error.h"
#include "platform/paths/native_path.h"
#include "platform/paths/windows_path.h"

#include <windows.h>

namespace vk2l {

namespace {

// Others may read, replace or delete the file while we hold it, as the game may hold its own
// archives while the launcher works.
constexpr DWORD sharing = FILE_SHARE_READ | FILE_SHARE_DELETE;

OVERLAPPED at(std::uint64_t offset)
{
    OVERLAPPED where{};
    where.Offset = static_cast<DWORD>(offset);
    where.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return where;
}

DWORD chunkOf(std::size_t count) { return static_cast<DWORD>(count < (1u << 30) ? count : (1u << 30)); }

} // namespace

FileStream FileStream::checkedForReading(Handle handle, std::filesystem::path path)
{
    FileStream stream(handle, std::move(path));
    if (GetFileType(handle) != FILE_TYPE_DISK)
        throwFileError("Cannot open file", stream.path_, "Not a regular file", systemError(ERROR_INVALID_FUNCTION));
    stream.sizeAtOpen_ = stream.systemSize();
    stream.readOnly_ = true;
    return stream;
}

FileStream FileStream::openReadResolved(const std::filesystem::path& path)
{
    const HANDLE handle = CreateFileW(systemPath(path).c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        throwFileError("Cannot open file", path, lastSystemError());
    return checkedForReading(handle, path);
}

// Windows opens by path in any case; the folder is only checked once.
OpenFolder::OpenFolder(const std::filesystem::path& folder) : path_(folder)
{
    const DWORD attributes = GetFileAttributesW(systemPath(folder).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        throwFileError("Cannot enter folder", folder, lastSystemError());
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        throwFileError("Cannot enter folder", folder, systemError(ERROR_DIRECTORY));
}

OpenFolder::~OpenFolder() = default;

FileStream OpenFolder::openRead(const std::string& name) const
{
    return FileStream::openReadResolved(path_ / pathFromText(name));
}

FileStream FileStream::createExclusive(const std::filesystem::path& path, unsigned)
{
    // CREATE_NEW fails on anything in the place, a link included.
    const HANDLE handle = CreateFileW(systemPath(path).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, sharing, nullptr,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        throwFileError("Cannot create file", path, lastSystemError());
    return {handle, path};
}

std::uint64_t FileStream::systemSize() const
{
    LARGE_INTEGER size;
    if (!GetFileSizeEx(handle_.get(), &size))
        failRead(lastSystemError());
    return static_cast<std::uint64_t>(size.QuadPart);
}

std::size_t FileStream::systemRead(std::uint64_t offset, void* buffer, std::size_t count, std::error_code& error)
{
    OVERLAPPED where = at(offset);
    DWORD got = 0;
    if (!ReadFile(handle_.get(), buffer, chunkOf(count), &got, &where)) {
        if (GetLastError() == ERROR_HANDLE_EOF)
            return 0;
        error = lastSystemError();
        return 0;
    }
    return got;
}

std::size_t FileStream::systemWrite(std::uint64_t offset, const void* buffer, std::size_t count, std::error_code& error)
{
    OVERLAPPED where = at(offset);
    DWORD put = 0;
    if (!WriteFile(handle_.get(), buffer, chunkOf(count), &put, &where)) {
        error = lastSystemError();
        return 0;
    }
    return put;
}

// Windows has no copy between two open files; the caller copies through a buffer.
std::uint64_t FileStream::kernelCopy(FileStream&, std::uint64_t) { return 0; }

// Windows' lazy writer already writes dirty pages as they accumulate.
void FileStream::startWriteBack() {}

void FileStream::systemSync()
{
    if (!FlushFileBuffers(handle_.get()))
        failWrite(lastSystemError());
}

} // namespace vk2l
