#include "platform/fs/advisory_lock.h"

#include "platform/errors/launcher_error.h"
#include "platform/fs/file_ops.h"
#include "platform/paths/windows_path.h"

#include <windows.h>

namespace vk2l {

namespace {

// A locked range keeps other processes from reading it, so the lock takes one byte far past
// the end of the file and leaves the holder's text readable.
OVERLAPPED lockedByte()
{
    OVERLAPPED at = {};
    at.Offset = 0xFFFFFFFE;
    at.OffsetHigh = 0x7FFFFFFF;
    return at;
}

} // namespace

std::optional<AdvisoryLock> AdvisoryLock::tryTake(const std::filesystem::path& file, const std::string& holder)
{
    forceDirectories(file.parent_path()); // a folder that cannot be made shows in the open
    // Not inherited by the programs this process starts.
    UniqueHandle handle(CreateFileW(systemPath(file).c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle)
        throwFileError("Cannot open file", file, lastSystemError());
    OVERLAPPED at = lockedByte();
    if (!LockFileEx(handle.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        if (GetLastError() == ERROR_LOCK_VIOLATION || GetLastError() == ERROR_IO_PENDING)
            return std::nullopt;
        throwFileError("Cannot open file", file, lastSystemError());
    }
    DWORD written = 0;
    if (SetFilePointer(handle.get(), 0, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER && SetEndOfFile(handle.get()))
        WriteFile(handle.get(), holder.data(), static_cast<DWORD>(holder.size()), &written, nullptr);
    return AdvisoryLock(std::move(handle));
}

std::string AdvisoryLock::holderText(const std::filesystem::path& file)
{
    const UniqueHandle handle(CreateFileW(systemPath(file).c_str(), GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle)
        return {};
    char text[512];
    DWORD got = 0;
    if (!ReadFile(handle.get(), text, sizeof text, &got, nullptr))
        return {};
    return std::string(text, got);
}

AdvisoryLock::~AdvisoryLock()
{
    if (!file_)
        return;
    if (SetFilePointer(file_.get(), 0, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER)
        SetEndOfFile(file_.get());
    OVERLAPPED at = lockedByte();
    UnlockFileEx(file_.get(), 0, 1, 0, &at);
}

} // namespace vk2l
