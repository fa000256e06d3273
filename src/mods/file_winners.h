#pragma once

#include "mods/mod_info.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vk2l {

// Whether a mod's file takes the place of an entry of the game's language archive, as the
// language backup's directory tells; Unknown without a backup.
enum class GameReplacement { Yes, No, Unknown };

// One path that the mods supply, and which of them the game gets: the launch lays the mods in
// list order, so the last one that supplies the path wins it.
struct FileWinner {
    std::string path;              // as the first mod that supplies it spells it
    std::vector<std::string> mods; // the names of the mods that supply it, in list order
    std::string winner;            // the last of them
    GameReplacement replacesGame = GameReplacement::Unknown;
};

struct FileWinners {
    std::vector<FileWinner> files; // those matching the pattern, by path (letter case ignored)
    // The mods (indices into the given mods) that supply files and win none of them, whatever
    // the pattern: their files are all replaced by later mods.
    std::vector<std::size_t> losers;
};

// Which mod wins each path that the given mods (the ticked ones, in list order) supply. Paths
// are the same path when they differ only in the case of ASCII letters, as for the conflict check
// and the game. gameEntries: the entry names of the language backup, or null when there is none.
// pattern: a wildcard (platform/text/wildcard.h) that the paths shown must match, "*" and "" for
// all. One index over every path: no path is looked for in every mod.
FileWinners findFileWinners(const std::vector<const ModINFO*>& mods, const std::vector<std::string>* gameEntries,
                            std::string_view pattern = {});

} // namespace vk2l
