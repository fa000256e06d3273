#include "launch/conflict_check.h"

#include "platform/text/ascii_case.h"
#include "platform/text/folded_hash.h"

#include <unordered_map>

namespace vk2l {

std::vector<ClashingPair> findConflicts(const std::vector<ModINFO>& mods, const std::vector<bool>& ticks)
{
    // The register: each claimed path and the mod that claimed it. Every record of one path
    // names the same mod (a path that clashed is never registered again), so one entry per path
    // gives the same answers as a search through all of them.
    std::size_t fileCount = 0;
    for (const ModINFO& mod : mods)
        fileCount += mod.Files.size();
    // Paths compared as the check compares them, upper-cased, without an upper-cased copy of each
    // of the hundreds of thousands of paths it meets.
    std::unordered_map<std::string_view, std::size_t, FoldedHash, FoldedEqual> claimedBy; // path -> mod
    claimedBy.reserve(fileCount);
    std::vector<std::string> names(mods.size()); // upper-cased, for the mods that are ticked
    std::unordered_map<std::string, std::size_t> pairOf; // "A\nB" and "B\nA" -> index in pairs
    std::vector<ClashingPair> pairs;
    for (std::size_t r = 0; r < mods.size() && r < ticks.size(); ++r) {
        if (!ticks[r])
            continue;
        names[r] = asciiUpper(mods[r].Name);
        for (const LauncherPath& file : mods[r].Files) {
            const auto [claim, isNew] = claimedBy.try_emplace(file.text(), r);
            const std::string& owner = names[claim->second];
            if (isNew || owner == names[r])
                continue;
            auto [known, isNewPair] = pairOf.try_emplace(names[r] + '\n' + owner, pairs.size());
            if (isNewPair) {
                pairOf.emplace(owner + '\n' + names[r], pairs.size());
                pairs.push_back({names[r], owner, {}, mods[r].Name, mods[claim->second].Name});
            }
            pairs[known->second].paths.push_back(asciiUpper(file.text()));
        }
    }
    return pairs;
}

std::string conflictList(const std::vector<ClashingPair>& pairs)
{
    std::string text = "Conflicts detected between :";
    for (const ClashingPair& pair : pairs)
        text += "\r\n- " + pair.first + " and " + pair.second;
    return text;
}

std::string conflictMessage(const std::vector<ClashingPair>& pairs)
{
    return conflictList(pairs) + "\r\n\r\nDo you want to continue anyway?";
}

std::string conflictDetails(const std::vector<ModINFO>& mods, const std::vector<bool>& ticks,
                            const std::vector<ClashingPair>& pairs)
{
    if (pairs.empty())
        return {};
    // The clashing paths in the order the pairs name them, each with the ticked mods that bring
    // it, in list order.
    std::vector<std::string_view> paths;
    std::unordered_map<std::string_view, std::vector<std::size_t>, FoldedHash, FoldedEqual> bringers;
    for (const ClashingPair& pair : pairs) {
        for (const std::string& path : pair.paths) {
            if (bringers.try_emplace(path).second)
                paths.push_back(path);
        }
    }
    for (std::size_t r = 0; r < mods.size() && r < ticks.size(); ++r) {
        if (!ticks[r])
            continue;
        for (const LauncherPath& file : mods[r].Files) {
            const auto found = bringers.find(file.text());
            if (found != bringers.end() && (found->second.empty() || found->second.back() != r))
                found->second.push_back(r);
        }
    }
    std::string text = "The mod lower in the list is laid over the ones above it: the game gets its file.";
    for (const std::string_view path : paths) {
        const std::vector<std::size_t>& rows = bringers.at(path);
        if (rows.size() < 2)
            continue;
        text += "\r\n" + std::string(path) + ": " + mods[rows.back()].Name + " wins over ";
        for (std::size_t i = 0; i + 1 < rows.size(); ++i)
            text += (i == 0 ? "" : ", ") + mods[rows[i]].Name;
    }
    return text;
}

bool CheckConflicts(const std::vector<ModINFO>& mods, const std::vector<bool>& ticks, Player& player)
{
    const std::vector<ClashingPair> pairs = findConflicts(mods, ticks);
    if (pairs.empty())
        return false;
    return player.showMessageWithDetails(Player::Kind::Warning, conflictMessage(pairs),
                                         conflictDetails(mods, ticks, pairs), Player::Buttons::YesNo)
           != Player::Answer::Yes;
}

} // namespace vk2l
