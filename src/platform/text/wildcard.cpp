/*
 * Matches a whole name against a wildcard pattern in a single loop, without recursion.
 */
#include "platform/text/wildcard.h"

#include "platform/text/ascii_case.h"

namespace vk2l {

bool matchesWildcard(std::string_view name, std::string_view pattern)
{
    if (pattern == "*.*")
        return true;

    // Greedy match with one backtrack point: on a mismatch the last "*" takes one more character.
    std::size_t n = 0, p = 0;
    std::size_t starAt = std::string_view::npos, resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            resumeAt = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || asciiUpper(pattern[p]) == asciiUpper(name[n]))) {
            ++p;
            ++n;
        } else if (starAt != std::string_view::npos) {
            // For "aab" against "*ab", the "b" fails at the second "a"; the star then takes the
            // first "a" and "ab" matches.
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    // Stars left over match an empty run.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace vk2l
