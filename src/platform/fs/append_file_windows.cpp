/*
 * The Windows forms of the append, the size query and the lock, built on CreateFileW, WriteFile
 * and LockFileEx. Files are opened with full sharing, so several processes can have the same one
 * open at once, and what keeps them apart is the lock on the lock file. appendToFile does not take
 * that lock; its caller does.
 */
#include "platform/fs/append_file.h"

#include "platform/errors/launcher_error.h"
#include "platform/fs/unique_handle.h"
#include "platform/paths/windows_path.h"

#include <system_error>
#include <windows.h>

namespace vk2l {

void appendToFile(const std::filesystem::path& file, std::string_view bytes, unsigned)
{
    // Opened for appending only: the system writes at the end of the file as it is at each write.
    // A reparse point in the file's place is opened as itself and refused.
    const UniqueHandle handle(CreateFileW(systemPath(file).c_str(), FILE_APPEND_DATA | SYNCHRONIZE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!handle)
        throwFileError("Cannot write file", file, lastSystemError());
    // The handle is on the link itself, so these are the link's own attributes. The test has to
    // come before the write, and its error code is the counterpart of the ELOOP that O_NOFOLLOW
    // gives on POSIX.
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (GetFileInformationByHandleEx(handle.get(), FileAttributeTagInfo, &tag, sizeof tag)
        && (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        throwFileError("Cannot write file", file, "It is a link, not a file", std::make_error_code(std::errc::too_many_symbolic_link_levels));
    DWORD written = 0;
    if (!WriteFile(handle.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr))
        throwFileError("Cannot write file", file, lastSystemError());
    if (written != bytes.size())
        throwFileError("Cannot write file", file, "Only part of the line was written (the disk may be full)",
                       std::make_error_code(std::errc::no_space_on_device));
}

std::uintmax_t fileSizeOrZero(const std::filesystem::path& file)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(systemPath(file).c_str(), GetFileExInfoStandard, &data)
        || (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return 0;
    // The cast comes before the shift because a 32-bit value cannot be shifted by 32. A high part
    // of 1 and a low part of 5 give 4294967301.
    return (static_cast<std::uintmax_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::optional<FileLock> FileLock::tryTake(const std::filesystem::path& lockFile, Kind kind)
{
    UniqueHandle handle(CreateFileW(systemPath(lockFile).c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle)
        throwFileError("Cannot open file", lockFile, lastSystemError());
    // Zeroed, this means offset 0: every taker locks the same single byte, which need not exist,
    // so an empty lock file will do.
    OVERLAPPED at{};
    // Without the exclusive flag LockFileEx takes a shared lock, which is what Kind::Shared needs.
    const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (kind == Kind::Alone ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    if (!LockFileEx(handle.get(), flags, 0, 1, 0, &at)) {
        if (GetLastError() == ERROR_LOCK_VIOLATION || GetLastError() == ERROR_IO_PENDING)
            return std::nullopt;
        throwFileError("Cannot open file", lockFile, lastSystemError());
    }
    return FileLock(std::move(handle));
}

FileLock::~FileLock()
{
    if (!file_)
        return;
    // The range must be exactly the one locked in tryTake, one byte at offset 0, or the unlock
    // fails.
    OVERLAPPED at{};
    UnlockFileEx(file_.get(), 0, 1, 0, &at);
}

} // namespace vk2l
