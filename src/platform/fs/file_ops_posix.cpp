#include "platform/fs/file_ops.h"

#include "platform/errors/launcher_error.h"
#include "platform/paths/native_path.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vk2l {

using file_ops_detail::failure;
using file_ops_detail::success;
namespace fs = std::filesystem;

namespace {

bool isFolder(const fs::path& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isFile(const fs::path& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

} // namespace

bool fileExists(const fs::path& path) { return !path.empty() && isFile(resolveCase(path)); }

bool directoryExists(const fs::path& path) { return !path.empty() && isFolder(resolveCase(path)); }

FileOpResult renameFile(const fs::path& from, const fs::path& to)
{
    const fs::path fromPath = resolveCase(from);
    fs::path toPath = resolveCase(to);
    if (toPath == fromPath) // only the letter case changes: the target "exists" as the source itself
        toPath = toPath.parent_path() / to.filename();
    if (::renameat2(AT_FDCWD, fromPath.c_str(), AT_FDCWD, toPath.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno != EINVAL && errno != ENOSYS)
            return failure("Cannot rename file", from, lastSystemError());
        // A file system without no-replace renames: check, then rename.
        struct stat info;
        if (::lstat(toPath.c_str(), &info) == 0)
            return failure("Cannot rename file", from, std::make_error_code(std::errc::file_exists));
        if (::rename(fromPath.c_str(), toPath.c_str()) != 0)
            return failure("Cannot rename file", from, lastSystemError());
    }
    return success();
}

FileOpResult deleteFile(const fs::path& path)
{
    const fs::path resolved = resolveCase(path);
    if (isFolder(resolved))
        return failure("Cannot delete file", path, systemError(EISDIR));
    if (::unlink(resolved.c_str()) != 0)
        return failure("Cannot delete file", path, lastSystemError());
    return success();
}

FileOpResult createDir(const fs::path& path)
{
    if (::mkdir(resolveCase(path).c_str(), 0777) != 0)
        return failure("Cannot create folder", path, lastSystemError());
    return success();
}

FileOpResult forceDirectories(const fs::path& path)
{
    const fs::path resolved = resolveCase(path);
    if (resolved.empty() || isFolder(resolved))
        return success();
    // From the top down; every level that exists (in any case) was kept by the resolver.
    std::vector<fs::path> missing;
    for (fs::path level = resolved; !level.empty() && !isFolder(level); level = level.parent_path()) {
        missing.push_back(level);
        if (level.parent_path() == level)
            break;
    }
    for (auto level = missing.rbegin(); level != missing.rend(); ++level) {
        if (::mkdir(level->c_str(), 0777) != 0 && !(errno == EEXIST && isFolder(*level)))
            return failure("Cannot create folder", path, lastSystemError());
    }
    return success();
}

fs::path getCurrentDir()
{
    std::vector<char> buffer(4096);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
    return fs::path(buffer.data());
}

FileOpResult setCurrentDir(const fs::path& path)
{
    if (path.empty())
        return failure("Cannot enter folder", path, std::make_error_code(std::errc::no_such_file_or_directory));
    if (::chdir(resolveCase(path).c_str()) != 0)
        return failure("Cannot enter folder", path, lastSystemError());
    return success();
}

} // namespace vk2l
