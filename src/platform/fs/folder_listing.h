#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace vk2l {

// File attribute bits as the launcher tests them.
enum FileAttribute : std::uint32_t {
    faReadOnly = 1,
    faHidden = 2,
    faSysFile = 4,
    faVolumeID = 8,
    faDirectory = 16,
    faArchive = 32,
    faAnyFile = 63,
};

enum class EntryKind { File, Folder, Other }; // Other: a FIFO, socket or device, or a dangling link

struct FolderEntry {
    std::string name; // as pathText() gives it
    EntryKind kind = EntryKind::Other; // a symbolic link has its target's kind
    std::uint32_t attributes = 0;      // FileAttribute bits; faDirectory always, the rest with Full
    std::uint64_t size = 0;            // bytes of a file, with Full
    // The sub-folder's file index as fileIdentity() would find it, where the listing tells it at
    // no cost (Windows lists it with every entry); 0 where it does not: on POSIX (a mount point
    // lists the inode under it, not the mounted folder's) and for a link or junction, whose
    // listed index is its own and not its target's.
    std::uint64_t folderIndex = 0;
};

// How much a listing finds out. Names: nothing but the names. Kinds: each entry's kind too, from
// the folder itself where the system tells it, so that a walk of 100,000 files does not look at
// each one. Full: attributes and sizes as well.
enum class ListDetail { Names, Kinds, Full };

// The entries of one folder, "." and ".." left out, in case-insensitive name order as NTFS lists a
// folder, so that the order is the same on every machine. A folder that cannot be listed gives
// nothing and sets error.
//
// On POSIX an entry is hidden when its name begins with "."; read-only when its owner may not
// write it; never system, archive or a volume label.
std::vector<FolderEntry> listFolder(const std::filesystem::path& folder, ListDetail detail, std::error_code& error);

// Whether a folder search takes the name alone for hidden: on POSIX a leading dot hides a name;
// on Windows hiding is an attribute, which a name never implies.
bool hiddenByName(std::string_view name);

} // namespace vk2l
