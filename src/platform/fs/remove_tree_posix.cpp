#include "platform/fs/remove_tree.h"

#include "platform/errors/launcher_error.h"
#include "platform/fs/unique_handle.h"
#include "platform/paths/native_path.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vk2l {

namespace {

// Every folder on the way down is held open, so that it is reached through its parent's
// descriptor and never by a path that a swapped-in link could redirect; paths have no length
// limit this way. Past this many, the shallowest are closed and opened again through ".." on
// the way back up, checked to be the same folder.
constexpr std::size_t openFolderLimit = 64;

struct Folder {
    UniqueHandle fd;
    dev_t device = 0;
    ino_t inode = 0;
    std::string name;           // in its parent
    std::filesystem::path path; // for messages
    std::vector<std::string> names;
    std::size_t next = 0;
    bool isRoot = false;
};

// The entries of a folder, read before any of them is deleted. A folder that cannot be listed
// counts as empty; its own removal then fails with the system's reason.
std::vector<std::string> namesIn(int fd)
{
    std::vector<std::string> names;
    UniqueHandle listing(::dup(fd));
    DIR* dir = listing ? ::fdopendir(listing.get()) : nullptr;
    if (dir == nullptr)
        return names;
    listing.release(); // the listing owns it now
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

// Read-only (and unreadable) folders are made accessible to their owner so that their entries
// can go. A file's own mode does not matter: unlinking it needs only its folder's permission.
void makeAccessible(int fd, const struct stat& info)
{
    if ((info.st_mode & S_IRWXU) != S_IRWXU)
        ::fchmod(fd, (info.st_mode & 07777) | S_IRWXU);
}

bool isRootOf(const struct stat& folder, const struct stat& parent)
{
    // "/" is its own parent; a mount point lies on another device than its parent.
    return folder.st_dev != parent.st_dev || folder.st_ino == parent.st_ino;
}

class TreeRemoval {
public:
    TreeRemoval(UniqueHandle topParent, Folder top) : topParent_(std::move(topParent)) { stack_.push_back(std::move(top)); }

    TreeRemoval(const TreeRemoval&) = delete;
    TreeRemoval& operator=(const TreeRemoval&) = delete;

    void run()
    {
        while (!stack_.empty()) {
            Folder& folder = stack_.back();
            if (folder.next < folder.names.size()) {
                const std::string name = folder.names[folder.next++];
                removeEntry(folder.fd.get(), folder.device, folder.path, name);
                continue;
            }
            finishFolder();
        }
    }

private:
    void removeEntry(int parentFd, dev_t parentDevice, const std::filesystem::path& parentPath, const std::string& name)
    {
        const std::filesystem::path path = parentPath / name;
        struct stat info;
        if (::fstatat(parentFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT)
                return; // already gone
            throwFileError("Cannot delete file", path, lastSystemError());
        }
        if (!S_ISDIR(info.st_mode)) {
            unlinkFile(parentFd, name, path);
            return;
        }
        UniqueHandle fd(::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!fd && errno == EACCES) {
            // A folder its owner may not read: let the owner in, without following a link.
            if (::fchmodat(parentFd, name.c_str(), (info.st_mode & 07777) | S_IRWXU, AT_SYMLINK_NOFOLLOW) == 0)
                fd.reset(::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            else
                errno = EACCES;
        }
        if (!fd) {
            if (errno == ENOTDIR || errno == ELOOP) {
                // Swapped for a link or a file since it was looked at: that goes, as a link.
                unlinkFile(parentFd, name, path);
                return;
            }
            if (errno == ENOENT)
                return;
            throwFileError("Cannot remove folder", path, lastSystemError());
        }
        if (::fstat(fd.get(), &info) != 0)
            throwFileError("Cannot remove folder", path, lastSystemError());
        Folder child;
        child.name = name;
        child.path = path;
        child.device = info.st_dev;
        child.inode = info.st_ino;
        child.isRoot = info.st_dev != parentDevice;
        makeAccessible(fd.get(), info);
        child.names = namesIn(fd.get());
        child.fd = std::move(fd);
        stack_.push_back(std::move(child));
        limitOpenFolders();
    }

    static void unlinkFile(int parentFd, const std::string& name, const std::filesystem::path& path)
    {
        if (::unlinkat(parentFd, name.c_str(), 0) != 0 && errno != ENOENT)
            throwFileError("Cannot delete file", path, lastSystemError());
    }

    void limitOpenFolders()
    {
        std::size_t open = 0;
        for (const Folder& folder : stack_)
            open += folder.fd ? 1 : 0;
        for (Folder& folder : stack_) {
            if (open <= openFolderLimit)
                break;
            if (folder.fd) {
                folder.fd.reset();
                --open;
            }
        }
    }

    // The parent of the folder on top of the stack, opened again through ".." if it was closed.
    int parentOfTop(int childFd)
    {
        if (stack_.size() < 2)
            return topParent_.get();
        Folder& parent = stack_[stack_.size() - 2];
        if (parent.fd)
            return parent.fd.get();
        UniqueHandle fd(::openat(childFd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!fd)
            throwFileError("Cannot remove folder", parent.path, lastSystemError());
        struct stat info;
        if (::fstat(fd.get(), &info) != 0 || info.st_dev != parent.device || info.st_ino != parent.inode) {
            throwFileError("Cannot remove folder", parent.path, "The folder was moved while it was being removed",
                           std::make_error_code(std::errc::device_or_resource_busy));
        }
        parent.fd = std::move(fd);
        return parent.fd.get();
    }

    void finishFolder()
    {
        Folder& folder = stack_.back();
        // The parent is needed next in any case, to go on with its other entries.
        const int parentFd = parentOfTop(folder.fd.get());
        if (!folder.isRoot) {
            if (::unlinkat(parentFd, folder.name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT)
                throwFileError("Cannot remove folder", folder.path, lastSystemError());
        }
        stack_.pop_back();
    }

    UniqueHandle topParent_;
    std::vector<Folder> stack_;
};

} // namespace

void RemoveTree(const std::filesystem::path& path)
{
    std::filesystem::path fsPath = resolveCase(path);
    while (fsPath.native().size() > 1 && fsPath.native().ends_with('/'))
        fsPath = fsPath.parent_path();
    if (fsPath.empty())
        throwFileError("Cannot remove folder", path, systemError(ENOENT));

    struct stat info;
    if (::lstat(fsPath.c_str(), &info) != 0)
        throwFileError("Cannot remove folder", fsPath, lastSystemError());
    if (S_ISLNK(info.st_mode)) {
        if (::unlink(fsPath.c_str()) != 0)
            throwFileError("Cannot delete file", fsPath, lastSystemError());
        return;
    }
    if (!S_ISDIR(info.st_mode))
        throwFileError("Cannot remove folder", fsPath, systemError(ENOTDIR));

    const std::filesystem::path parentPath = fsPath.parent_path();
    UniqueHandle parentFd(::open(parentPath.empty() ? "." : parentPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parentFd)
        throwFileError("Cannot remove folder", fsPath, lastSystemError());
    UniqueHandle fd(::open(fsPath.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd)
        throwFileError("Cannot remove folder", fsPath, lastSystemError());

    struct stat above;
    if (::fstat(fd.get(), &info) != 0 || ::fstatat(fd.get(), "..", &above, 0) != 0)
        throwFileError("Cannot remove folder", fsPath, lastSystemError());
    Folder top;
    top.name = fsPath.filename().native();
    top.path = fsPath;
    top.device = info.st_dev;
    top.inode = info.st_ino;
    top.isRoot = isRootOf(info, above);
    makeAccessible(fd.get(), info);
    top.names = namesIn(fd.get());
    top.fd = std::move(fd);

    TreeRemoval removal(std::move(parentFd), std::move(top));
    removal.run();
}

} // namespace vk2l
