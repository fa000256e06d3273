#include "mods/install_folder.h"

#include "platform/errors/launcher_error.h"
#include "platform/fs/folder_listing.h"
#include "platform/fs/remove_tree.h"
#include "platform/paths/native_path.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace vk2l {

namespace fs = std::filesystem;

namespace {

// The process that made an install folder of that name, or 0 for other names.
pid_t ownerOf(std::string_view name)
{
    if (!name.starts_with(installFolderPrefix))
        return 0;
    name.remove_prefix(installFolderPrefix.size());
    pid_t owner = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), owner);
    return error == std::errc() && end != name.data() && end < name.data() + name.size() && *end == '-' ? owner : 0;
}

bool isRunning(pid_t process) { return ::kill(process, 0) == 0 || errno != ESRCH; }

struct statvfs fileSystemOf(const fs::path& folder)
{
    struct statvfs info {};
    if (::statvfs(folder.c_str(), &info) != 0)
        throwFileError("Cannot read folder", folder, lastSystemError());
    return info;
}

} // namespace

void removeStaleInstallFolders(const fs::path& modDir)
{
    std::error_code unlisted;
    for (const FolderEntry& entry : listFolder(modDir, ListDetail::Names, unlisted)) {
        const pid_t owner = ownerOf(entry.name);
        if (owner <= 0 || isRunning(owner))
            continue;
        try {
            RemoveTree(modDir / pathFromText(entry.name));
        } catch (const LauncherError&) {
            // Hidden, so harmless meanwhile; the next install tries again.
        }
    }
}

InstallFolder::InstallFolder(const fs::path& modDir)
{
    static std::atomic<unsigned> serial = 0;
    for (;;) {
        path_ = modDir / pathFromText(std::string(installFolderPrefix) + std::to_string(::getpid()) + '-'
                                      + std::to_string(serial++));
        if (::mkdir(path_.c_str(), 0777) == 0)
            return;
        if (errno != EEXIST)
            throwFileError("Cannot create folder", path_, lastSystemError());
    }
}

InstallFolder::~InstallFolder()
{
    try {
        RemoveTree(path_);
    } catch (const LauncherError&) {
        // Left hidden; the next install removes it.
    }
}

std::uint64_t freeSpaceBelow(const fs::path& folder)
{
    const struct statvfs info = fileSystemOf(folder);
    return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

std::uint64_t blockSizeBelow(const fs::path& folder)
{
    const struct statvfs info = fileSystemOf(folder);
    return info.f_frsize > 0 ? info.f_frsize : 4096;
}

namespace {

[[noreturn]] void failRename(const fs::path& from) { throwFileError("Cannot rename folder", from, lastSystemError()); }

bool somethingAt(const fs::path& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

// For file systems without the two atomic kinds of rename (EINVAL): the same outcome in plain
// renames, with a moment in which the old folder waits in a hidden name beside the new one.
bool placeFolderInSteps(const fs::path& from, const fs::path& to, bool replace)
{
    if (somethingAt(to) != replace)
        return false;
    if (!replace) {
        if (::rename(from.c_str(), to.c_str()) != 0)
            failRename(from);
        return true;
    }
    // Named after the install folder, so that a stale one goes with it.
    fs::path aside = from;
    aside += "-replaced";
    if (::rename(to.c_str(), aside.c_str()) != 0)
        failRename(to);
    if (::rename(from.c_str(), to.c_str()) != 0) {
        const std::error_code error = lastSystemError();
        ::rename(aside.c_str(), to.c_str());
        throwFileError("Cannot rename folder", from, error);
    }
    if (::rename(aside.c_str(), from.c_str()) != 0)
        failRename(aside);
    return true;
}

} // namespace

bool placeFolder(const fs::path& from, const fs::path& to, bool replace)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), replace ? RENAME_EXCHANGE : RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EINVAL)
        return placeFolderInSteps(from, to, replace);
    if (errno == EEXIST || (replace && errno == ENOENT))
        return false;
    failRename(from);
}

} // namespace vk2l
