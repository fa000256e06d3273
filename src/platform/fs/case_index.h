#pragma once

#include "platform/text/folded_hash.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace vk2l {

// The names of one folder, looked up without regard to ASCII letter case (see resolveCase in
// native_path.h): an exact match wins, otherwise the first in byte order of the names that
// differ from it only in case.
class CaseIndex {
public:
    // The folder's names; none when it cannot be listed.
    static CaseIndex read(const std::filesystem::path& folder);

    // The existing name that name stands for, or null when there is none.
    const std::string* find(std::string_view name) const;

    void add(const std::string& name);

private:
    std::unordered_set<std::string> exact_;
    // Each name under itself, found by any spelling: the one listed first in byte order.
    std::unordered_map<std::string, std::string, FoldedHash, FoldedEqual> byFoldedName_;
};

} // namespace vk2l
