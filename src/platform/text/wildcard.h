#pragma once

#include <string_view>

namespace vk2l {

// Windows file-name wildcards as FindFirst applies them: "*" matches any run of characters, "?"
// exactly one, letter case is ignored, every other character (brackets included) stands for
// itself, and "*.*" matches every name, also one without a dot.
bool matchesWildcard(std::string_view name, std::string_view pattern);

} // namespace vk2l
