/*
 * Does the whole search in the constructor: it lists the folder once and keeps the matches, and
 * next() only moves an index over them. Files made or deleted later do not change the result.
 */
#include "platform/fs/file_search.h"

#include "platform/paths/native_path.h"
#include "platform/text/wildcard.h"

namespace vk2l {

FileSearch::FileSearch(const std::filesystem::path& pattern, std::uint32_t mask)
{
    const std::string wildcard = pathText(pattern.filename());
    const std::filesystem::path folder = pattern.parent_path();
    std::error_code unlisted;
    for (FolderEntry& entry : listFolder(folder.empty() ? folder : resolveCase(folder), ListDetail::Full, unlisted)) {
        if (passesAttributeMask(entry.attributes, mask) && matchesWildcard(entry.name, wildcard))
            entries_.push_back({std::move(entry.name), entry.attributes, entry.size});
    }
    valid_ = !entries_.empty();
}

bool FileSearch::next()
{
    // With two matches, the first call moves to index 1; the second leaves it there and clears
    // valid_, so rec() still has an entry.
    if (!valid_ || current_ + 1 >= entries_.size()) {
        valid_ = false;
        return false;
    }
    ++current_;
    return true;
}

} // namespace vk2l
