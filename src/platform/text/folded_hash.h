#pragma once

#include "platform/text/ascii_case.h"

#include <cstddef>
#include <string_view>

namespace vk2l {

// Hash and equality of game paths and mod names as the game's file system compares them (ASCII
// letter case ignored, every other byte as it is), for lookups over hundreds of thousands of paths
// without making an upper-cased copy of each.
struct FoldedHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept
    {
        std::size_t hash = 14695981039346656037ull;
        for (const char c : text)
            hash = (hash ^ static_cast<unsigned char>(asciiUpper(c))) * 1099511628211ull;
        return hash;
    }
};

struct FoldedEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept { return equalsIgnoringCase(a, b); }
};

} // namespace vk2l
