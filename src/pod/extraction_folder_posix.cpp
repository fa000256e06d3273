/*
 * Writes archive entries below a root folder held open as a descriptor. writeFile normalises the
 * name, lets the case resolver match it to existing spellings, has State::folder open or create
 * the folders, then opens the file relative to that folder's descriptor and copies the contents
 * in. Going one level at a time with O_NOFOLLOW matters because that flag guards only the last
 * component of a path. State owns the root and the most recently used folder, so the descriptor
 * that folder returns must not be closed by its caller.
 */
#include "pod/extraction_folder.h"

#include "platform/case_resolver.h"
#include "platform/file_ops.h"
#include "platform/launcher_error.h"
#include "platform/native_path.h"

#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vk2l {

namespace {

// Empty and "." parts are dropped, so "a//./b/" gives "a" and "b", while ".." is kept. The views
// point into path, which must outlive them.
std::vector<std::string_view> componentsOf(std::string_view path)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (!part.empty() && part != ".")
            parts.push_back(part);
        start = end + 1;
    }
    return parts;
}

// The reason an open without following links failed: a link in that place says so plainly
// rather than as "Not a directory".
std::error_code openFailure(int folderFd, const std::string& name)
{
    // Read before fstatat, which may overwrite errno.
    const std::error_code error = lastSystemError();
    struct stat info;
    if ((error.value() == ENOTDIR || error.value() == ELOOP)
        && ::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode))
        return systemError(ELOOP);
    return error;
}

void closeQuietly(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

} // namespace

struct ExtractionFolder::State {
    int root = -1;
    std::string rootPath;
    CaseResolver resolver{true};
    std::string heldFolder; // resolved relative path of the folder in heldFd
    // Owned here and closed when another folder replaces it or the State is destroyed; -1 until a
    // folder below the root has been opened.
    int heldFd = -1;

    ~State()
    {
        closeQuietly(heldFd);
        closeQuietly(root);
    }

    std::string shown(const std::string& relative) const
    {
        return relative.empty() ? rootPath : joinNative(rootPath, relative);
    }

    // The descriptor of a folder below the root, created level by level where missing.
    // Entries come folder by folder, so the last folder is kept open for the next file.
    int folder(const std::string& relative)
    {
        if (relative.empty())
            return root;
        if (heldFd >= 0 && relative == heldFolder)
            return heldFd;
        // The walk holds one descriptor at a time: once a child is open its parent is closed,
        // except for root, which later calls still need.
        int fd = root;
        std::string reached;
        for (const std::string_view part : componentsOf(relative)) {
            const std::string name(part);
            reached = joinNative(reached, part);
            int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (next < 0 && errno == ENOENT) {
                // EEXIST is not an error, since the folder may have appeared after the failed
                // open. The second openat then decides whether it is a real folder and not a link.
                if (::mkdirat(fd, name.c_str(), 0777) != 0 && errno != EEXIST) {
                    // Saved before close, which may change errno.
                    const std::error_code error = lastSystemError();
                    if (fd != root)
                        ::close(fd);
                    throwFileError("Cannot create folder", shown(reached), error);
                }
                resolver.noteCreated(reached);
                next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            }
            if (next < 0) {
                // Has to come before the close, because openFailure looks the name up through fd.
                const std::error_code error = openFailure(fd, name);
                if (fd != root)
                    ::close(fd);
                throwFileError("Cannot create folder", shown(reached), error);
            }
            if (fd != root)
                ::close(fd);
            fd = next;
        }
        // The previous folder is given up only now, so a failure above leaves heldFd and
        // heldFolder still matching.
        closeQuietly(heldFd);
        heldFd = fd;
        heldFolder = relative;
        return fd;
    }
};

ExtractionFolder::ExtractionFolder() : state_(std::make_unique<State>())
{
    state_->rootPath = getCurrentDir();
    // The open descriptor pins the folder itself, so a later change of the current directory does
    // not move the root.
    state_->root = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (state_->root < 0)
        throwFileError("Cannot open folder", state_->rootPath, lastSystemError());
}

ExtractionFolder::~ExtractionFolder() = default;

void ExtractionFolder::writeFile(const std::string& name, FileStream& archive, std::uint64_t offset, std::uint64_t size)
{
    State& state = *state_;
    const std::string native = nativePath(name);
    std::string relative;
    // Rebuilt without empty and "." parts, so that the same folder reaches the resolver and the
    // heldFolder comparison in one spelling.
    for (const std::string_view part : componentsOf(native))
        relative = joinNative(relative, part);
    if (relative.empty())
        throwFileError("Cannot create file", state.shown(name), systemError(EISDIR));

    const std::string resolved = state.resolver.resolve(relative);
    // "ART/sub/x.tex" splits into "ART/sub" and "x.tex"; a name without a slash leaves the folder
    // part empty, which State::folder answers with root.
    const std::size_t cut = resolved.rfind('/');
    const std::string folderPart = cut == std::string::npos ? std::string() : resolved.substr(0, cut);
    const std::string fileName = cut == std::string::npos ? resolved : resolved.substr(cut + 1);
    const int folderFd = state.folder(folderPart);

    // O_NONBLOCK: a FIFO planted under an entry's name must not hang the launcher.
    const int out = ::openat(folderFd, fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (out < 0)
        throwFileError("Cannot create file", state.shown(resolved), openFailure(folderFd, fileName));
    FileStream file = FileStream::adopt(out, state.shown(resolved));
    struct stat info;
    // Opening a FIFO for writing succeeds if some process is reading it, so the type is checked on
    // the open descriptor before any content is written.
    if (::fstat(out, &info) != 0 || !S_ISREG(info.st_mode))
        throwFileError("Cannot create file", state.shown(resolved), systemError(EINVAL));
    state.resolver.noteCreated(resolved);

    // The kernel copies the contents from the archive without them passing through here.
    archive.seek(offset);
    file.copyFrom(archive, size);
}

} // namespace vk2l
