#pragma once

#include "platform/fs/file_ops.h"
#include "platform/fs/folder_listing.h"
#include "platform/paths/launcher_path.h"
#include "platform/seams/progress.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vk2l {

struct WalkedFolder {
    std::filesystem::path path; // as this machine names it
    LauncherPath relative;      // below the walk's root; empty for the root itself
    // What the folder walk found in it, kept for files(): every folder is listed once.
    std::vector<FolderEntry> listing;
};

// A listed sub-folder's identity (path names it, parent is the identity of the folder listed):
// from the listing where it tells the folder's index, else looked up.
std::optional<FileIdentity> listedFolderIdentity(const std::filesystem::path& path, const FolderEntry& entry,
                                                 const std::optional<FileIdentity>& parent);

// What a walk does with what it cannot take: a sub-folder it cannot list, a name that cannot be
// part of a launcher path, a file that is not a regular file.
enum class WalkFaults {
    Raise, // "Cannot <verb> file / folder "<path>". <reason>": the caller writes nothing
    Skip,  // left out, and named in skipped()
};

// The folder walks of the archive builder and the mod scan, over folders that players make:
//
// - Breadth first: each folder's sub-folders, in listing order (folder_listing.h), are appended
//   to the list being walked. Hidden and system sub-folders are left out with everything below
//   them, as a folder search with mask 16 leaves them out.
// - Each real folder is walked at most once (by device and inode), so a link loop ends, every
//   real file is taken once, and a link to a folder elsewhere is walked like a folder.
// - Only regular files are taken, and only their names are looked at; nothing is opened.
//
// Progress advances once for every entry a listing returns, so that the window stays alive.
class FolderWalk {
public:
    // verb names the work in errors ("pack" gives Cannot pack file "...").
    FolderWalk(std::string verb, WalkFaults faults, Progress& progress);

    // The root first. A root that cannot be listed raises Cannot enter folder "<root>". <reason>
    // whatever the faults setting says.
    std::vector<WalkedFolder> folders(const std::filesystem::path& root);

    // The same, for a root its caller has listed already (ListDetail::Kinds or more) and whose
    // identity it knows or was told it cannot learn (nullopt): neither is looked up again.
    std::vector<WalkedFolder> folders(const std::filesystem::path& root, std::vector<FolderEntry> rootListing,
                                      std::optional<FileIdentity> rootIdentity);

    // The regular files directly in one folder, hidden ones too, in listing order. Takes the
    // folder's listing from folders() (listing it again when it has none).
    std::vector<std::string> files(WalkedFolder& folder);

    // "<native path>: <reason>" for each thing left out under WalkFaults::Skip.
    const std::vector<std::string>& skipped() const { return skipped_; }

private:
    std::vector<WalkedFolder> walk(std::vector<WalkedFolder> walked, std::optional<FileIdentity> rootIdentity);
    void fault(const char* kind, const std::filesystem::path& path, const std::string& reason, std::error_code cause);

    std::string verb_;
    WalkFaults faults_;
    Progress& progress_;
    std::uint64_t seen_ = 0;
    std::vector<std::string> skipped_;
};

} // namespace vk2l
