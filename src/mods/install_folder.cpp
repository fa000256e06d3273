#include "mods/install_folder.h"

#include "platform/errors/launcher_error.h"
#include "platform/fs/leftover_files.h"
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

struct statvfs fileSystemOf(const fs::path& folder)
{
    struct statvfs info {};
    if (::statvfs(folder.c_str(), &info) != 0)
        throwFileError("Cannot read folder", folder, lastSystemError());
    return info;
}

} // namespace

void removeStaleInstallFolders(const fs::path& modDir) { removeLeftoverTemporaries(modDir); }

InstallFolder::InstallFolder(const fs::path& modDir)
{
    static std::atomic<unsigned> serial = 0;
    for (int attempt = 0;; ++attempt) {
        path_ = modDir / pathFromText(std::string(installFolderPrefix) + std::to_string(::getpid()) + '-'
                                      + std::to_string(serial++));
        if (::mkdir(path_.c_str(), 0777) != 0) {
            if (errno != EEXIST)
                throwFileError("Cannot create folder", path_, lastSystemError());
            continue;
        }
        // Held at once, and checked to be still the folder made: another command may have taken
        // it for a leftover in between, and then it is another name's turn.
        hold_.reset(::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat held, named;
        if (hold_ && holdTemporary(hold_.get()) && ::fstat(hold_.get(), &held) == 0 && ::lstat(path_.c_str(), &named) == 0
            && held.st_dev == named.st_dev && held.st_ino == named.st_ino)
            return;
        const std::error_code error = hold_ ? systemError(EWOULDBLOCK) : lastSystemError();
        hold_.reset();
        if (attempt > 100)
            throwFileError("Cannot create folder", path_, error);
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
