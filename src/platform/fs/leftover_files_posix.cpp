#include "platform/fs/leftover_files.h"

#include "platform/errors/launcher_error.h"
#include "platform/fs/remove_tree.h"
#include "platform/fs/unique_handle.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vk2l {

namespace fs = std::filesystem;

namespace {

// The temporary opened without following a link, and held as its writer holds it; nothing when it
// cannot be opened or a writer holds it. The name must still lead to the file held: one that a
// writer made anew under that name meanwhile is that writer's.
UniqueHandle holdInWritersPlace(const fs::path& path, bool folder)
{
    // A file opened for writing too: where flock is made of record locks (NFS), a write lock
    // needs it.
    UniqueHandle fd(::open(path.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
        return {};
    struct stat held, named;
    if (::fstat(fd.get(), &held) != 0 || ::lstat(path.c_str(), &named) != 0 || held.st_dev != named.st_dev
        || held.st_ino != named.st_ino)
        return {};
    return fd;
}

} // namespace

bool holdTemporary(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0; }

namespace leftover_detail {

bool heldByWriter(const fs::path& path, bool folder) { return !holdInWritersPlace(path, folder); }

bool removeUnlessHeld(const fs::path& path, bool folder)
{
    const UniqueHandle held = holdInWritersPlace(path, folder);
    if (!held)
        return false;
    if (!folder)
        return ::unlink(path.c_str()) == 0;
    try {
        RemoveTree(path);
        return true;
    } catch (const LauncherError&) {
        return false;
    }
}

} // namespace leftover_detail

} // namespace vk2l
