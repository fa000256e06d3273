/*
 * Carries out the launcher's file and folder operations with POSIX calls. A path first goes
 * through resolveCase, so the system call works on the spelling found on disk, while failures
 * report the path the caller gave. Operations return a FileOpResult instead of raising, and the
 * system's error is read right after the call that set it, before another can overwrite it.
 */
#include "platform/fs/file_ops.h"

#include "platform/errors/launcher_error.h"
#include "platform/fs/file_step.h"
#include "platform/fs/unique_handle.h"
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

// Whatever exists and is not a folder counts, devices and pipes included. Links are followed, so a
// dangling one is neither file nor folder.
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
    beforeFileChange();
    const fs::path fromPath = resolveCase(from);
    fs::path toPath = resolveCase(to);
    // Renaming "readme.txt" to "README.txt" resolves both to "readme.txt"; taking the last part
    // from the caller's path brings the wanted spelling back.
    if (toPath == fromPath) // only the letter case changes: the target "exists" as the source itself
        toPath = toPath.parent_path() / to.filename();
    // The kernel checks for an existing target and renames in one step, so a file that appears at
    // the last moment is not overwritten.
    if (::renameat2(AT_FDCWD, fromPath.c_str(), AT_FDCWD, toPath.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno != EINVAL && errno != ENOSYS)
            return failure("Cannot rename file", from, lastSystemError());
        // A file system without no-replace renames: check, then rename.
        struct stat info;
        // lstat rather than stat, so that a dangling link also counts as a taken name.
        if (::lstat(toPath.c_str(), &info) == 0)
            return failure("Cannot rename file", from, std::make_error_code(std::errc::file_exists));
        if (::rename(fromPath.c_str(), toPath.c_str()) != 0)
            return failure("Cannot rename file", from, lastSystemError());
    }
    return success();
}

FileOpResult deleteFile(const fs::path& path)
{
    beforeFileChange();
    const fs::path resolved = resolveCase(path);
    // The test follows links, so a link to a folder is refused too; for a link to a file, unlink
    // removes the link and not the file.
    if (isFolder(resolved))
        return failure("Cannot delete file", path, systemError(EISDIR));
    if (::unlink(resolved.c_str()) != 0)
        return failure("Cannot delete file", path, lastSystemError());
    return success();
}

FileOpResult createDir(const fs::path& path)
{
    beforeFileChange();
    if (::mkdir(resolveCase(path).c_str(), 0777) != 0)
        return failure("Cannot create folder", path, lastSystemError());
    return success();
}

FileOpResult forceDirectories(const fs::path& path)
{
    const fs::path resolved = resolveCase(path);
    // An empty path counts as done, as does a folder that is already there.
    if (resolved.empty() || isFolder(resolved))
        return success();
    // From the top down; every level that exists (in any case) was kept by the resolver.
    std::vector<fs::path> missing;
    // Collects the missing levels from the deepest up: for "a/b/c" where only "a" exists, "a/b/c"
    // and then "a/b". A relative path ends at the empty parent, an absolute one at the root, which
    // is its own parent.
    for (fs::path level = resolved; !level.empty() && !isFolder(level); level = level.parent_path()) {
        missing.push_back(level);
        if (level.parent_path() == level)
            break;
    }
    for (auto level = missing.rbegin(); level != missing.rend(); ++level) {
        // Another process may make the same level in the meantime; that is fine as long as it is a
        // folder.
        if (::mkdir(level->c_str(), 0777) != 0 && !(errno == EEXIST && isFolder(*level)))
            return failure("Cannot create folder", path, lastSystemError());
    }
    return success();
}

FileOpResult flushFolder(const fs::path& folder)
{
    const UniqueHandle fd(::open(resolveCase(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd)
        return failure("Cannot flush folder", folder, lastSystemError());
    // Some file systems have nothing to flush for a folder and say so.
    if (::fsync(fd.get()) != 0 && errno != EINVAL)
        return failure("Cannot flush folder", folder, lastSystemError());
    return success();
}

FileOpResult checkWritable(const fs::path& path)
{
    const fs::path resolved = resolveCase(path);
    struct stat info;
    if (::stat(resolved.c_str(), &info) != 0)
        return failure("Cannot write to", path, lastSystemError());
    const bool folder = S_ISDIR(info.st_mode);
    const char* what = folder ? "Cannot write to folder" : "Cannot replace file";
    // Tests the owner's bit itself, since access() would let root through whatever the mode says.
    if ((info.st_mode & S_IWUSR) == 0)
        return failure(what, path, systemError(EACCES));
    // A file is replaced by a new one, never written into: only its folder's permission counts.
    if (folder && ::access(resolved.c_str(), W_OK | X_OK) != 0)
        return failure(what, path, lastSystemError());
    return success();
}

// Links are followed, so a link and the file it leads to give the same identity. An empty path
// stands for the current folder.
std::optional<FileIdentity> fileIdentity(const fs::path& path)
{
    struct stat info;
    if (::stat(path.empty() ? "." : resolveCase(path).c_str(), &info) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

} // namespace vk2l
