/*
 * Walks a folder tree breadth first and then gives out the regular file names of a walked folder.
 * folders() leads into walk(), which appends to the list it is going through and leaves in the
 * WalkedFolder the listing it read; files() uses that listing up. What cannot be taken goes
 * through fault(), which throws or records as faults_ says; a root that cannot be listed throws
 * regardless. seen_ runs on through both steps, so the count never falls back.
 */
#include "platform/fs/folder_walk.h"

#include "platform/fs/file_ops.h"
#include "platform/fs/folder_listing.h"
#include "platform/errors/launcher_error.h"
#include "platform/paths/native_path.h"

#include <set>
#include <utility>

namespace vk2l {

namespace fs = std::filesystem;

namespace {

constexpr const char* unusableName = "The name holds a character that the game's paths cannot hold (\\, /, :, or a line break)";

} // namespace

std::optional<FileIdentity> listedFolderIdentity(const fs::path& path, const FolderEntry& entry,
                                                 const std::optional<FileIdentity>& parent)
{
    // An index is unique only within its volume, so it needs the parent's device to become an
    // identity: index 42 below a parent on device 5 gives {5, 42}. Index 0 counts as not told.
    if (entry.folderIndex != 0 && parent)
        return FileIdentity{parent->device, entry.folderIndex};
    return fileIdentity(path);
}

FolderWalk::FolderWalk(std::string verb, WalkFaults faults, Progress& progress)
    : verb_(std::move(verb)), faults_(faults), progress_(progress)
{
}

// Under Raise this does not return, so what callers do after it, such as dropping the folder and
// going on, happens only under Skip.
void FolderWalk::fault(const char* kind, const fs::path& path, const std::string& reason, std::error_code cause)
{
    if (faults_ == WalkFaults::Raise)
        throwFileError("Cannot " + verb_ + " " + kind, path, reason, cause);
    skipped_.push_back(pathText(path) + ": " + reason);
}

std::vector<WalkedFolder> FolderWalk::folders(const fs::path& root)
{
    std::error_code error;
    std::vector<FolderEntry> entries = listFolder(root, ListDetail::Kinds, error);
    if (error)
        throwFileError("Cannot enter folder", root, error);
    return folders(root, std::move(entries), fileIdentity(root));
}

std::vector<WalkedFolder> FolderWalk::folders(const fs::path& root, std::vector<FolderEntry> rootListing,
                                              std::optional<FileIdentity> rootIdentity)
{
    std::vector<WalkedFolder> walked{{root, {}, std::move(rootListing)}};
    return walk(std::move(walked), rootIdentity);
}

std::vector<WalkedFolder> FolderWalk::walk(std::vector<WalkedFolder> walked, std::optional<FileIdentity> rootIdentity)
{
    std::set<std::pair<std::uint64_t, std::uint64_t>> visited;
    // What each walked folder is, for its sub-folders: an index a listing gives is on the volume
    // of the folder listed (a folder on another volume is a mount point, which lists no index).
    std::vector<std::optional<FileIdentity>> identities{rootIdentity};
    if (rootIdentity)
        visited.emplace(rootIdentity->device, rootIdentity->inode);
    for (std::size_t i = 0; i < walked.size(); ++i) {
        // Held in a local, since the push_back below may reallocate walked and leave a reference
        // into it dangling.
        std::vector<FolderEntry> entries = std::move(walked[i].listing);
        walked[i].listing.clear();
        if (i > 0) {
            std::error_code error;
            entries = listFolder(walked[i].path, ListDetail::Kinds, error);
            if (error) {
                fault("folder", walked[i].path, systemErrorText(error), error);
                // Both vectors lose the same index to stay in step. With i at 2, the old element 3
                // moves to 2, i drops to 1 and the loop's ++i returns to 2, so nothing is passed
                // over.
                walked.erase(walked.begin() + static_cast<std::ptrdiff_t>(i));
                identities.erase(identities.begin() + static_cast<std::ptrdiff_t>(i--));
                continue; // nothing of it is taken
            }
        }
        for (const FolderEntry& entry : entries) {
            // A folder search with mask 16 does not return hidden and system entries at all.
            if ((entry.attributes & (faHidden | faSysFile)) != 0)
                continue;
            progress_.advance(++seen_);
            if (entry.kind != EntryKind::Folder)
                continue;
            fs::path path = walked[i].path / pathFromText(entry.name);
            // Tested before visited is touched, so a folder refused under this name can still be
            // walked through a link with a usable one.
            if (!isLauncherName(entry.name)) {
                fault("folder", path, unusableName, std::make_error_code(std::errc::invalid_argument));
                continue;
            }
            const std::optional<FileIdentity> identity = listedFolderIdentity(path, entry, identities[i]);
            if (!identity) {
                const std::error_code cause = lastSystemError();
                fault("folder", path, systemErrorText(cause), cause);
                continue;
            }
            // Entered when queued, not when listed: two entries of one listing that lead to the
            // same folder queue it once, under the name that comes first.
            if (!visited.emplace(identity->device, identity->inode).second)
                continue; // reached again through a link: walked already
            walked.push_back({std::move(path), walked[i].relative / entry.name, {}});
            identities.push_back(identity);
        }
        walked[i].listing = std::move(entries);
    }
    return walked;
}

std::vector<std::string> FolderWalk::files(WalkedFolder& folder)
{
    std::vector<std::string> names;
    std::vector<FolderEntry> entries = std::move(folder.listing);
    folder.listing.clear();
    // Empty means used up by an earlier call or a folder with no entries; both are read from disk
    // again.
    if (entries.empty()) {
        std::error_code error;
        entries = listFolder(folder.path, ListDetail::Kinds, error);
        if (error) {
            fault("folder", folder.path, systemErrorText(error), error);
            return names;
        }
    }
    names.reserve(entries.size());
    for (FolderEntry& entry : entries) {
        progress_.advance(++seen_);
        if (entry.kind == EntryKind::Folder)
            continue;
        if (entry.kind != EntryKind::File)
            fault("file", folder.path / pathFromText(entry.name), "Not a regular file",
                  std::make_error_code(std::errc::invalid_argument));
        else if (!isLauncherName(entry.name))
            fault("file", folder.path / pathFromText(entry.name), unusableName,
                  std::make_error_code(std::errc::invalid_argument));
        else
            names.push_back(std::move(entry.name));
    }
    return names;
}

} // namespace vk2l
