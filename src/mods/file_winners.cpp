/*
 * Builds one row per distinct path with the mods that supply it, in list order, so the last in a
 * row is the winner. Losers are worked out from all rows before the pattern narrows what is shown;
 * the files are then filled in and sorted.
 */
#include "mods/file_winners.h"

#include "platform/text/folded_hash.h"
#include "platform/text/wildcard.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace vk2l {

FileWinners findFileWinners(const std::vector<const ModINFO*>& mods, const std::vector<std::string>* gameEntries,
                            std::string_view pattern)
{
    struct Supplied {
        std::string_view path;
        std::vector<std::size_t> mods; // in list order, each once
    };
    std::unordered_map<std::string_view, std::size_t, FoldedHash, FoldedEqual> rowOf;
    std::vector<Supplied> rows;
    for (std::size_t m = 0; m < mods.size(); ++m) {
        for (const LauncherPath& file : mods[m]->Files) {
            // The map holds an index into rows, which stays right when rows grows and moves its
            // elements. A new path gets the next index, and its spelling here is the one shown.
            const auto [slot, isNew] = rowOf.try_emplace(file.text(), rows.size());
            if (isNew)
                rows.push_back({file.text(), {}});
            std::vector<std::size_t>& suppliers = rows[slot->second].mods;
            // Mods are visited in rising order, so a repeat of m can only be the last element.
            if (suppliers.empty() || suppliers.back() != m) // a mod listing a path twice is one supplier
                suppliers.push_back(m);
        }
    }

    FileWinners result;
    std::vector<bool> wins(mods.size(), false);
    // No row is empty, so back() is valid. If mod 0 supplies a and mod 1 supplies A and b, the
    // rows are {0,1} and {1}: only mod 1 wins, and mod 0 is a loser.
    for (const Supplied& row : rows)
        wins[row.mods.back()] = true;
    for (std::size_t m = 0; m < mods.size(); ++m) {
        if (!wins[m] && !mods[m]->Files.empty())
            result.losers.push_back(m);
    }

    // Holds views into gameEntries, compared without letter case like the paths above.
    std::unordered_set<std::string_view, FoldedHash, FoldedEqual> game;
    if (gameEntries != nullptr)
        game.insert(gameEntries->begin(), gameEntries->end());
    const bool everything = pattern.empty() || pattern == "*";
    for (const Supplied& row : rows) {
        if (!everything && !matchesWildcard(row.path, pattern))
            continue;
        FileWinner& file = result.files.emplace_back();
        file.path = row.path;
        for (const std::size_t m : row.mods)
            file.mods.push_back(mods[m]->Name);
        file.winner = file.mods.back();
        file.replacesGame = gameEntries == nullptr ? GameReplacement::Unknown
                          : game.contains(row.path)  ? GameReplacement::Yes
                                                     : GameReplacement::No;
    }
    std::sort(result.files.begin(), result.files.end(),
              [](const FileWinner& a, const FileWinner& b) { return lessIgnoringCase(a.path, b.path); });
    return result;
}

} // namespace vk2l
