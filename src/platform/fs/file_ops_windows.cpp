#include "platform/fs/file_ops.h"

#include "platform/errors/launcher_error.h"
#include "platform/paths/native_path.h"
#include "platform/paths/windows_path.h"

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
    if (!MoveFileExW(systemPath(from).c_str(), systemPath(to).c_str(), 0))
        return failure("Cannot rename file", from, lastSystemError());
    return success();
}

FileOpResult deleteFile(const fs::path& path)
{
    if (!DeleteFileW(systemPath(path).c_str()))
        return failure("Cannot delete file", path, lastSystemError());
    return success();
}

FileOpResult createDir(const fs::path& path)
{
    if (!CreateDirectoryW(systemPath(path).c_str(), nullptr))
        return failure("Cannot create folder", path, lastSystemError());
    return success();
}

FileOpResult forceDirectories(const fs::path& path)
{
    if (path.empty() || isFolder(path))
        return success();
    const fs::path full = fs::absolute(path);
    std::vector<fs::path> missing;
    for (fs::path level = full; !level.empty() && !isFolder(level); level = level.parent_path()) {
        missing.push_back(level);
        if (level.parent_path() == level)
            break;
    }
    for (auto level = missing.rbegin(); level != missing.rend(); ++level) {
        if (!CreateDirectoryW(systemPath(*level).c_str(), nullptr)
            && !(GetLastError() == ERROR_ALREADY_EXISTS && isFolder(*level)))
            return failure("Cannot create folder", path, lastSystemError());
    }
    return success();
}

fs::path getCurrentDir()
{
    std::wstring buffer(MAX_PATH, L'\0');
    DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
    if (length >= buffer.size()) {
        buffer.resize(length);
        length = GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
    }
    buffer.resize(length < buffer.size() ? length : 0);
    return fs::path(buffer);
}

FileOpResult setCurrentDir(const fs::path& path)
{
    if (path.empty())
        return failure("Cannot enter folder", path, systemError(ERROR_PATH_NOT_FOUND));
    // The current folder takes no "\\?\" prefix; a path made absolute is enough.
    std::error_code error;
    const fs::path full = fs::absolute(resolveCase(path), error);
    if (!SetCurrentDirectoryW((error ? path : full).c_str()))
        return failure("Cannot enter folder", path, lastSystemError());
    return success();
}

} // namespace vk2l
