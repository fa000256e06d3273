#include "platform/fs/target_folder_system.h"

#include "platform/errors/launcher_error.h"
#include "platform/fs/unique_handle.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vk2l {

namespace fs = std::filesystem;

namespace {

constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// The reason an open without following links failed: a link in that place says so plainly
// rather than as "Not a directory".
std::error_code openFailure(int folderFd, const char* name)
{
    const std::error_code error = lastSystemError();
    struct stat info;
    if ((error.value() == ENOTDIR || error.value() == ELOOP) && ::fstatat(folderFd, name, &info, AT_SYMLINK_NOFOLLOW) == 0
        && S_ISLNK(info.st_mode))
        return systemError(ELOOP);
    return error;
}

UniqueHandle openBelow(int root, const fs::path& folder, const fs::path& shownRoot)
{
    UniqueHandle fd(::dup(root));
    if (!fd)
        throwFileError("Cannot enter folder", shownRoot, lastSystemError());
    fs::path reached;
    for (const fs::path& part : folder) {
        reached /= part;
        UniqueHandle next(::openat(fd.get(), part.c_str(), folderFlags));
        if (!next)
            throwFileError("Cannot create folder", shownRoot / reached, openFailure(fd.get(), part.c_str()));
        fd = std::move(next);
    }
    return fd;
}

} // namespace

// The root stays open, so that every level is reached through it; the folder used last stays
// open too, since files come folder by folder.
struct TargetFolder::System::Held {
    UniqueHandle root;
    fs::path lastFolder;
    UniqueHandle last;

    int folder(const fs::path& below, const fs::path& shownRoot)
    {
        if (below.empty())
            return root.get();
        if (last && lastFolder == below)
            return last.get();
        last = openBelow(root.get(), below, shownRoot);
        lastFolder = below;
        return last.get();
    }
};

TargetFolder::System::System(const fs::path& root) : root_(root), held_(std::make_unique<Held>())
{
    held_->root.reset(::open(root.empty() ? "." : root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!held_->root)
        throwFileError("Cannot enter folder", root, lastSystemError());
}

TargetFolder::System::~System() = default;

std::vector<std::string> TargetFolder::System::names(const fs::path& folder)
{
    const int fd = held_->folder(folder, root_);
    std::vector<std::string> found;
    UniqueHandle listing(::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DIR* dir = listing ? ::fdopendir(listing.get()) : nullptr;
    if (dir == nullptr)
        throwFileError("Cannot enter folder", shown(folder), lastSystemError());
    listing.release(); // the listing owns it now
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            found.emplace_back(name);
    }
    ::closedir(dir);
    return found;
}

bool TargetFolder::System::makeFolder(const fs::path& parent, const std::string& name)
{
    const int fd = held_->folder(parent, root_);
    if (::mkdirat(fd, name.c_str(), 0777) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    throwFileError("Cannot create folder", shown(parent / name), lastSystemError());
}

FileStream TargetFolder::System::createFile(const fs::path& folder, const std::string& name, bool replacing)
{
    const int fd = held_->folder(folder, root_);
    const fs::path path = shown(folder / name);
    // The old file goes first: whatever it is (a hard link to a file elsewhere, a link), the
    // contents go to a new file that nothing else can share.
    if (replacing && ::unlinkat(fd, name.c_str(), 0) != 0 && errno != ENOENT)
        throwFileError("Cannot create file", path, lastSystemError());
    // O_NONBLOCK and O_EXCL: nothing that appears in the meantime is opened, a FIFO included.
    const int out = ::openat(fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (out < 0)
        throwFileError("Cannot create file", path, openFailure(fd, name.c_str()));
    return FileStream::adopt(out, path);
}

} // namespace vk2l
