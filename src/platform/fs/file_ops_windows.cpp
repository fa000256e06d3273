/*
 * Answers what a path holds and changes files and folders through Win32 calls, passing each path
 * through systemPath first. One attribute lookup tells files from folders, and
 * INVALID_FILE_ATTRIBUTES stands for a path that could not be looked at. Operations returning a
 * FileOpResult build a failure from a message, the path and the system's error. Renaming, deleting
 * and making a single folder announce themselves to beforeFileChange before they act.
 */
#include "platform/fs/file_ops.h"

#include "platform/errors/launcher_error.h"
#include "platform/fs/file_step.h"
#include "platform/fs/unique_handle.h"
#include "platform/paths/native_path.h"
#include "platform/paths/windows_path.h"

#include <string>
#include <vector>
#include <windows.h>

namespace vk2l {

using file_ops_detail::failure;
using file_ops_detail::success;
namespace fs = std::filesystem;

namespace {

DWORD attributesOf(const fs::path& path) { return GetFileAttributesW(systemPath(path).c_str()); }

bool isFolder(const fs::path& path)
{
    const DWORD attributes = attributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

} // namespace

bool fileExists(const fs::path& path)
{
    if (path.empty())
        return false;
    const DWORD attributes = attributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool directoryExists(const fs::path& path) { return !path.empty() && isFolder(path); }

FileOpResult renameFile(const fs::path& from, const fs::path& to)
{
    beforeFileChange();
    // Without MOVEFILE_REPLACE_EXISTING the call fails when the target exists, so nothing is
    // overwritten. MOVEFILE_WRITE_THROUGH makes it return only once the move has reached the disk.
    if (!MoveFileExW(systemPath(from).c_str(), systemPath(to).c_str(), MOVEFILE_WRITE_THROUGH))
        return failure("Cannot rename file", from, lastSystemError());
    return success();
}

FileOpResult deleteFile(const fs::path& path)
{
    beforeFileChange();
    if (!DeleteFileW(systemPath(path).c_str()))
        return failure("Cannot delete file", path, lastSystemError());
    return success();
}

FileOpResult createDir(const fs::path& path)
{
    beforeFileChange();
    if (!CreateDirectoryW(systemPath(path).c_str(), nullptr))
        return failure("Cannot create folder", path, lastSystemError());
    return success();
}

FileOpResult forceDirectories(const fs::path& path)
{
    if (path.empty() || isFolder(path))
        return success();
    // Made absolute so that the walk up through the parents ends at a root and not at an empty
    // path.
    const fs::path full = fs::absolute(path);
    std::vector<fs::path> missing;
    // Collects the missing levels deepest first. For C:\a\b\c with only C:\a present, missing
    // holds C:\a\b\c and then C:\a\b.
    for (fs::path level = full; !level.empty() && !isFolder(level); level = level.parent_path()) {
        missing.push_back(level);
        // A root is its own parent, so on a drive that is not there the walk would otherwise never
        // end.
        if (level.parent_path() == level)
            break;
    }
    // Runs backwards because CreateDirectoryW makes one level only and needs the parent to exist.
    for (auto level = missing.rbegin(); level != missing.rend(); ++level) {
        // A folder that another process made since the walk counts as made; a file in its place
        // does not.
        if (!CreateDirectoryW(systemPath(*level).c_str(), nullptr)
            && !(GetLastError() == ERROR_ALREADY_EXISTS && isFolder(*level)))
            return failure("Cannot create folder", path, lastSystemError());
    }
    return success();
}

FileOpResult flushFolder(const fs::path& folder)
{
    // NTFS journals the names themselves; where the system lets a folder be flushed, it is.
    const UniqueHandle handle(CreateFileW(systemPath(folder).c_str(), GENERIC_READ | GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                          FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (handle) {
        FlushFileBuffers(handle.get());
        return success();
    }
    // A folder the system does not let us open for writing is still there to rely on; a missing one is not.
    const std::error_code error = lastSystemError();
    // The error was saved before this lookup, which may set another one.
    if (attributesOf(folder) == INVALID_FILE_ATTRIBUTES)
        return failure("Cannot flush folder", folder, error);
    return success();
}

FileOpResult checkWritable(const fs::path& path)
{
    const DWORD attributes = attributesOf(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return failure("Cannot write to", path, lastSystemError());
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        // No system call has failed here, so the access error is supplied by hand.
        if ((attributes & FILE_ATTRIBUTE_READONLY) != 0)
            return failure("Cannot replace file", path, systemError(ERROR_ACCESS_DENIED));
        return success();
    }
    // Windows has no cheap question for a folder: a file made there, and gone when closed, answers.
    const fs::path probe = path / (".vk2l-write-test-" + std::to_string(GetCurrentProcessId()));
    // CREATE_NEW refuses a name already taken, so no existing file is opened and then removed by
    // the delete on close. The process id in the name keeps two running processes from colliding.
    const UniqueHandle made(CreateFileW(systemPath(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    if (!made)
        return failure("Cannot write to folder", path, lastSystemError());
    return success();
}

std::optional<FileIdentity> fileIdentity(const fs::path& path)
{
    // Access 0 asks only for metadata, and full sharing lets others keep the file open.
    // FILE_FLAG_BACKUP_SEMANTICS is what allows a folder to be opened too.
    const UniqueHandle handle(CreateFileW(systemPath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!handle)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileInformationByHandle(handle.get(), &info) == 0)
        return std::nullopt;
    // Joins the two 32-bit halves of the index: high 1 and low 2 give 4294967298.
    return FileIdentity{info.dwVolumeSerialNumber, (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

} // namespace vk2l
