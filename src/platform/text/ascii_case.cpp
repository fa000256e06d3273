/*
 * Upper-cases, compares and orders text with only ASCII letters folded, one byte at a time and
 * independent of the locale.
 */
#include "platform/text/ascii_case.h"

#include <algorithm>

namespace vk2l {

std::string asciiUpper(std::string_view text)
{
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) { return asciiUpper(c); });
    return upper;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return asciiUpper(x) == asciiUpper(y); });
}

bool lessIgnoringCase(std::string_view a, std::string_view b)
{
    // Unsigned, because where char is signed, bytes from 0x80 up would sort before the letters.
    const auto folded = [](char c) { return static_cast<unsigned char>(asciiUpper(c)); };
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](char x, char y) { return folded(x) == folded(y); });
    // No difference within the shorter text: "ab" precedes "abc", and "A" precedes "a" by raw
    // bytes.
    if (ia == a.end() || ib == b.end()) {
        if (a.size() != b.size())
            return a.size() < b.size();
        return a < b;
    }
    return folded(*ia) < folded(*ib);
}

} // namespace vk2l
