#pragma once

#include "platform/fs/folder_listing.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vk2l {

struct SearchRec {
    std::string Name;       // the entry's own name, as the file system spells it
    std::uint32_t Attr = 0; // FileAttribute bits
    std::uint64_t Size = 0; // bytes, for files
};

// FindFirst / FindNext / FindClose over one folder.
//
// The pattern is a path whose last component holds the wildcards (GameDir / "w32??snd.pod", or
// "*.jpg" in the current folder); its folder is matched without regard to letter case. An entry
// that is hidden, system, a volume label or a folder is returned only when the mask holds each of
// those bits that it has; other entries always are. "." and ".." are never returned. Entries
// come in the order listFolder gives. A folder that cannot be listed finds nothing.
class FileSearch {
public:
    FileSearch(const std::filesystem::path& pattern, std::uint32_t mask); // FindFirst
    // The same over a listing made already (ListDetail::Full), for several searches of one folder.
    FileSearch(const std::vector<FolderEntry>& listing, std::string_view wildcard, std::uint32_t mask);

    bool found() const { return valid_; } // the last FindFirst / FindNext found an entry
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
