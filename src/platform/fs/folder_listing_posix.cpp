/*
 * Lists a folder through one descriptor, which serves both readdir and the fstatat calls that look
 * at single entries. An entry is looked at only when the folder itself does not tell enough, and
 * the result is sorted at the end because readdir promises no order.
 */
#include "platform/fs/folder_listing.h"

#include "platform/text/ascii_case.h"
#include "platform/errors/launcher_error.h"
#include "platform/fs/unique_handle.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vk2l {

namespace {

EntryKind kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return EntryKind::File;
    if (S_ISDIR(mode))
        return EntryKind::Folder;
    return EntryKind::Other;
}

} // namespace

std::vector<FolderEntry> listFolder(const std::filesystem::path& folder, ListDetail detail, std::error_code& error)
{
    error.clear();
    std::vector<FolderEntry> entries;
    UniqueHandle opened(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // fdopendir takes over the descriptor only when it succeeds; when it fails, opened still
    // closes it.
    DIR* dir = opened ? ::fdopendir(opened.get()) : nullptr;
    if (dir == nullptr) {
        error = lastSystemError();
        return entries;
    }
    // closedir will close the descriptor, so opened must let go of it or it would be closed twice.
    const int folderFd = opened.release(); // the listing owns it now
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        FolderEntry listed;
        listed.name = std::string(name);
        // With Names an entry keeps kind Other and no attributes, even when a dot begins its name.
        if (detail != ListDetail::Names) {
            // A link, or a file system that reports DT_UNKNOWN, does not give the final kind and
            // needs the fstatat below.
            const bool typeKnown = entry->d_type == DT_REG || entry->d_type == DT_DIR;
            if (detail == ListDetail::Kinds && typeKnown) {
                listed.kind = entry->d_type == DT_DIR ? EntryKind::Folder : EntryKind::File;
            } else {
                struct stat info;
                // A symbolic link reports its target; a dangling one is neither file nor folder.
                if (::fstatat(folderFd, entry->d_name, &info, 0) == 0) {
                    listed.kind = kindOf(info.st_mode);
                    if (listed.kind == EntryKind::File)
                        listed.size = static_cast<std::uint64_t>(info.st_size);
                    // Mode 0444 gives faReadOnly, 0644 does not; group and other bits are not
                    // looked at.
                    if ((info.st_mode & S_IWUSR) == 0)
                        listed.attributes |= faReadOnly;
                } else if (::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
                    // The second look asks about the link itself. A dangling link passes it and
                    // stays listed as Other.
                    continue; // gone while the folder was listed
                }
            }
            if (listed.kind == EntryKind::Folder)
                listed.attributes |= faDirectory;
            if (hiddenByName(name))
                listed.attributes |= faHidden;
        }
        entries.push_back(std::move(listed));
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return lessIgnoringCase(a.name, b.name); });
    return entries;
}

bool hiddenByName(std::string_view name) { return name.starts_with('.'); }

} // namespace vk2l
