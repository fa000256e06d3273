#pragma once

#include <cstdint>
#include <string>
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

struct SearchRec {
    std::string Name;       // the entry's own name, as the file system spells it
    std::uint32_t Attr = 0; // FileAttribute bits
    std::uint64_t Size = 0; // bytes, for files
};

// FindFirst / FindNext / FindClose over one folder.
//
// The pattern is a launcher path whose last component holds the wildcards ("C:\Games\VK2\w32??snd.pod",
// "*.jpg" in the current folder). An entry that is hidden, system, a volume label or a folder is
// returned only when the mask holds each of those bits that it has; other entries always are.
// "." and ".." are never returned.
//
// On POSIX an entry is hidden when its name begins with "."; read-only when its owner may not
// write it; never system or a volume label; a symbolic link has its target's type. Entries come
// in case-insensitive name order, as NTFS lists a folder, so the order is the same everywhere.
//
// A folder that cannot be listed (missing, access denied) finds nothing; no error is raised.
class FileSearch {
public:
    FileSearch(const std::string& pattern, std::uint32_t mask); // FindFirst

    bool found() const { return valid_; }        // the last FindFirst / FindNext found an entry
    const SearchRec& rec() const { return entries_.at(current_); }

    // FindNext: false when nothing more matches; rec() then keeps the entry it held.
    bool next();

private:
    std::vector<SearchRec> entries_;
    std::size_t current_ = 0;
    bool valid_ = false;
};

// True when an entry with these attributes passes the mask.
constexpr bool passesAttributeMask(std::uint32_t attributes, std::uint32_t mask)
{
    constexpr std::uint32_t special = faHidden | faSysFile | faVolumeID | faDirectory;
    return (attributes & special & ~mask) == 0;
}

} // namespace vk2l
