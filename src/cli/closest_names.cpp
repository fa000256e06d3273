/*
 * Picks suggestions for a mistyped name by giving each candidate a score, lower being closer, and
 * keeping those that share the lowest one. A single prefix match therefore hides the names that
 * merely contain the text or are a few slips away.
 */
#include "cli/closest_names.h"

#include "platform/text/ascii_case.h"

#include <algorithm>
#include <limits>

namespace vk2l::cli {

namespace {

// Insertions, deletions, replacements and swaps of two neighbours, each one slip.
std::size_t slips(const std::string& a, const std::string& b)
{
    // d[i][j] is the fewest slips between the first i characters of a and the first j of b;
    // against an empty text that is the other's length.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t replace = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + replace});
            // For "lsit" and "list", at i = j = 3 this takes d[1][1] + 1 = 1, where two
            // replacements would cost 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

} // namespace

std::vector<std::string> closestNames(const std::string& given, const std::vector<std::string>& candidates)
{
    const std::string typed = asciiUpper(given);
    // Every name begins with an empty text, so all would match.
    if (typed.empty())
        return {};
    // Scores: 0 equal but for case, 1 begins with the typed text, 2 holds it, 3 + slips otherwise.
    const std::size_t allowedSlips = std::min<std::size_t>(2, std::max<std::size_t>(1, typed.size() / 3));
    std::size_t best = std::numeric_limits<std::size_t>::max();
    std::vector<std::pair<std::size_t, const std::string*>> scored;
    for (const std::string& candidate : candidates) {
        const std::string name = asciiUpper(candidate);
        // Up to five characters allow one slip, six or more allow two. The slips must also be
        // fewer than the characters typed, so a single letter matches only by the first three
        // scores.
        std::size_t score = 0;
        if (name != typed) {
            if (name.starts_with(typed))
                score = 1;
            else if (name.find(typed) != std::string::npos)
                score = 2;
            else if (const std::size_t n = slips(typed, name); n <= allowedSlips && n < typed.size())
                score = 3 + n;
            else
                continue;
        }
        best = std::min(best, score);
        // The pointers stay valid because candidates outlives scored.
        scored.emplace_back(score, &candidate);
    }
    std::vector<std::string> closest;
    for (const auto& [score, name] : scored) {
        if (score == best && closest.size() < 3 && std::find(closest.begin(), closest.end(), *name) == closest.end())
            closest.push_back(*name);
    }
    return closest;
}

} // namespace vk2l::cli
