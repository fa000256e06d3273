/*
 * Runs a wildcard search to its end on construction, keeping the matches, so that next() merely
 * steps through them.
 */
#include "platform/fs/file_search.h"

#include "platform/paths/native_path.h"
#include "platform/text/wildcard.h"

namespace vk2l {

FileSearch::FileSearch(const std::filesystem::path& pattern, std::uint32_t mask)
{
    const std::filesystem::path folder = pattern.parent_path();
    std::error_code unlisted;
    *this = FileSearch(listFolder(folder.empty() ? folder : pathToRead(folder), ListDetail::Full, unlisted),
                       pathText(pattern.filename()), mask);
}

FileSearch::FileSearch(const std::vector<FolderEntry>& listing, std::string_view wildcard, std::uint32_t mask)
{
    const std::string pattern(wildcard);
    for (const FolderEntry& entry : listing) {
        if (passesAttributeMask(entry.attributes, mask) && matchesWildcard(entry.name, pattern))
            entries_.push_back({entry.name, entry.attributes, entry.size});
    }
    // The search starts on its first match, so rec() can be read before next() is called.
    valid_ = !entries_.empty();
}

bool FileSearch::next()
{
    // With two matches the first call moves to index 1; the second returns false and leaves
    // current_ there.
    if (!valid_ || current_ + 1 >= entries_.size()) {
        valid_ = false;
        return false;
    }
    ++current_;
    return true;
}

} // namespace vk2l
