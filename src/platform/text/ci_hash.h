#pragma once

#include "platform/text/ascii_case.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vk2l {

// A hash and an equality for names and paths of the game, which its file system compares
// without regard to ASCII letter case: a map keyed with them finds "ART\X.TEX" under
// "art\x.tex" without an upper-cased copy of every key. Both take any string type
// (is_transparent), so a lookup with a string_view makes no string either.
struct CiHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept
    {
        // FNV-1a over the upper-cased bytes.
        std::size_t hash = static_cast<std::size_t>(14695981039346656037ull);
        for (const char c : text)
            hash = (hash ^ static_cast<unsigned char>(asciiUpper(c))) * static_cast<std::size_t>(1099511628211ull);
        return hash;
    }
    std::size_t operator()(const std::string& text) const noexcept { return (*this)(std::string_view(text)); }
};

struct CiEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept { return equalsIgnoringCase(a, b); }
};

} // namespace vk2l
