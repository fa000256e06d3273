/*
 * Walks a folder tree in two steps: folders() collects the folders breadth first and keeps each
 * listing, then files() turns one folder's listing into file names. Whatever cannot be taken goes
 * through fault(), which either raises or notes it in skipped_. The seen_ count runs on through
 * both steps, so the progress reported never goes back.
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

FolderWalk::FolderWalk(std::string verb, WalkFaults faults, Progress& progress)
    : verb_(std::move(verb)), faults_(faults), progress_(progress)
{
}

// Under Skip this returns, so each caller must itself leave the item out afterwards.
void FolderWalk::fault(const char* kind, const fs::path& path, const std::string& reason, std::error_code cause)
{
    if (faults_ == WalkFaults::Raise)
        throwFileError("Cannot " + verb_ + " " + kind, path, reason, cause);
    skipped_.push_back(pathText(path) + ": " + reason);
}

std::vector<WalkedFolder> FolderWalk::folders(const fs::path& root)
{
    std::vector<WalkedFolder> walked{{root, {}, {}}};
    std::set<std::pair<std::uint64_t, std::uint64_t>> visited;
    // The root counts as visited from the start, so a link back to it from below is not followed.
    if (const auto identity = fileIdentity(root))
        visited.emplace(identity->device, identity->inode);
    // The list grows while it is walked: sub-folders appended below are reached by later turns,
    // and the loop ends when no new ones come.
    for (std::size_t i = 0; i < walked.size(); ++i) {
        std::error_code error;
        // The entries stay in a local until the end of the turn, because push_back below may move
        // all of walked in memory.
        std::vector<FolderEntry> entries = listFolder(walked[i].path, ListDetail::Kinds, error);
        if (error) {
            if (i == 0)
                throwFileError("Cannot enter folder", root, error);
            fault("folder", walked[i].path, systemErrorText(error), error);
            // Erasing at 2 moves the next folder into 2, so i steps back to 1 and the loop's
            // increment lands on 2 again. The root has raised above, so i is at least 1 here.
            walked.erase(walked.begin() + static_cast<std::ptrdiff_t>(i--)); // nothing of it is taken
            continue;
        }
        for (const FolderEntry& entry : entries) {
            // A folder search with mask 16 does not return hidden and system entries at all.
            if ((entry.attributes & (faHidden | faSysFile)) != 0)
                continue;
            progress_.advance(++seen_);
            if (entry.kind != EntryKind::Folder)
                continue;
            fs::path path = walked[i].path / pathFromText(entry.name);
            if (!isLauncherName(entry.name)) {
                fault("folder", path, unusableName, std::make_error_code(std::errc::invalid_argument));
                continue;
            }
            const auto identity = fileIdentity(path);
            if (!identity) {
                // Read at once, before building the message can change the system's last error.
                const std::error_code cause = lastSystemError();
                fault("folder", path, systemErrorText(cause), cause);
                continue;
            }
            // emplace reports false when this device and inode pair is already in the set.
            if (!visited.emplace(identity->device, identity->inode).second)
                continue; // reached again through a link: walked already
            walked.push_back({std::move(path), walked[i].relative / entry.name, {}});
        }
        walked[i].listing = std::move(entries);
    }
    return walked;
}

std::vector<std::string> FolderWalk::files(WalkedFolder& folder)
{
    std::vector<std::string> names;
    // The listing is moved out to free its memory as the caller goes along; a second call for the
    // same folder reads it afresh.
    std::vector<FolderEntry> entries = std::move(folder.listing);
    folder.listing.clear();
    // Empty means either taken before or nothing in the folder; both cases are listed again.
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
        // Sub-folders have entries of their own in the result of folders().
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
