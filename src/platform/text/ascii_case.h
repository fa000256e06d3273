#pragma once

#include <string>
#include <string_view>

namespace vk2l {

// Letter case as the launcher and the game's file system see it: only the ASCII letters a..z and
// A..Z have a case; every other byte (code-page letters included) compares as it is.

constexpr char asciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string asciiUpper(std::string_view text);

bool equalsIgnoringCase(std::string_view a, std::string_view b);

// Orders names the way NTFS lists a folder: by the upper-cased bytes, unsigned; names equal but
// for case fall back to their raw bytes so that the order never depends on the listing.
bool lessIgnoringCase(std::string_view a, std::string_view b);

} // namespace vk2l
