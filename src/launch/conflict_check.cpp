#include "launch/conflict_check.h"

#include "platform/ascii_case.h"

#include <unordered_map>

namespace vk2l {

std::vector<ClashingPair> findConflicts(const std::vector<ModINFO>& mods, const std::vector<bool>& ticks)
{
    // The register: each claimed path and the mod that claimed it. Every record of one path
    // names the same mod (a path that clashed is never registered again), so one entry per path
    // gives the same answers as a search through all of them.
    std::unordered_map<std::string, std::string> claimedBy;
    std::unordered_map<std::string, std::size_t> pairOf; // "A\nB" and "B\nA" -> index in pairs
    std::vector<ClashingPair> pairs;
    for (std::size_t r = 0; r < mods.size() && r < ticks.size(); ++r) {
        if (!ticks[r])
            continue;
        const std::string name = asciiUpper(mods[r].Name);
        for (const LauncherPath& file : mods[r].Files) {
            std::string path = asciiUpper(file.text());
            const auto [claim, isNew] = claimedBy.try_emplace(path, name);
            if (isNew || claim->second == name)
                continue;
            const std::string& owner = claim->second;
            auto [known, isNewPair] = pairOf.try_emplace(name + '\n' + owner, pairs.size());
            if (isNewPair) {
                pairOf.emplace(owner + '\n' + name, pairs.size());
                pairs.push_back({name, owner, {}});
            }
            pairs[known->second].paths.push_back(std::move(path));
        }
    }
    return pairs;
}

std::string conflictMessage(const std::vector<ClashingPair>& pairs)
{
    std::string text = "Conflicts detected between :\r\n";
    for (const ClashingPair& pair : pairs)
        text += "- " + pair.first + " and " + pair.second + "\r\n";
    return text + "\r\nDo you want to continue anyway?";
}

bool CheckConflicts(const std::vector<ModINFO>& mods, const std::vector<bool>& ticks, Player& player)
{
    const std::vector<ClashingPair> pairs = findConflicts(mods, ticks);
    if (pairs.empty())
        return false;
    return !player.askYesNo(Player::Kind::Warning, conflictMessage(pairs));
}

} // namespace vk2l
