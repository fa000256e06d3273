#pragma once

#include "mods/mod_info.h"
#include "platform/seams/player.h"

#include <string>
#include <vector>

namespace vk2l {

// Two ticked mods that supply the same files. first is the mod that came later in the list,
// second the one that had claimed the files first; both upper-cased, as are the paths.
struct ClashingPair {
    std::string first;
    std::string second;
    std::vector<std::string> paths;
    // The same two mods as the list shows them (for --json and the window; the message keeps
    // the upper-cased names above).
    std::string firstShown;
    std::string secondShown;
};

// The pairs of ticked mods (ticks[r] for mods[r]) that supply a file of the same path, letter
// case of ASCII letters ignored. A path is claimed by the first ticked mod in list order that
// supplies it; each later mod that supplies it clashes with that one (not with the others that
// clashed on it). Pairs come in the order their first clash is met; two mods whose names are
// equal when upper-cased never clash.
std::vector<ClashingPair> findConflicts(const std::vector<ModINFO>& mods, const std::vector<bool>& ticks);

// "Conflicts detected between :" and one line "- FIRST and SECOND" per pair, lines ended by CR LF
// but the last.
std::string conflictList(const std::vector<ClashingPair>& pairs);
// The question: the list, an empty line and "Do you want to continue anyway?".
std::string conflictMessage(const std::vector<ClashingPair>& pairs);

// What the question's details tell: which mod the game gets each clashing file from. The launch
// lays the ticked mods over the game's files in list order, so of the mods that bring a file the
// one furthest down the list wins. An introducing line, then one line per file, in the order the
// pairs name them: "PATH: WINNER wins over LOSER" (several losers in list order, joined by ", "),
// mods named as the list shows them; lines ended by CR LF but the last. Empty without pairs.
std::string conflictDetails(const std::vector<ModINFO>& mods, const std::vector<bool>& ticks,
                            const std::vector<ClashingPair>& pairs);

// Asks the player about the clashes, if there are any, the winner of each file in the box's
// details: true when the launch must stop (the player answered No or closed the box), false when
// it goes on.
bool CheckConflicts(const std::vector<ModINFO>& mods, const std::vector<bool>& ticks, Player& player);

} // namespace vk2l
