/*
 * Packs the ticked mods of a list into one string in which a CR ends each name, unpacks it again,
 * and finds a mod by its name. selectionNames is the only parser of that string: ApplySelection
 * and namesNotInList both walk its pieces and skip the empty ones themselves. No state is kept
 * between calls.
 */
#include "mods/selection.h"

#include "platform/text/ascii_case.h"

#include <algorithm>
#include <unordered_set>

namespace vk2l {

std::string CollectSelection(const std::vector<std::string>& names, const std::vector<bool>& ticks)
{
    std::string selected;
    // The shorter of the two lists sets the end: a name without a tick counts as unticked, and
    // surplus ticks are ignored.
    for (std::size_t i = 0; i < names.size() && i < ticks.size(); ++i) {
        if (ticks[i])
            selected += names[i] + '\r';
    }
    return selected;
}

std::vector<std::string> selectionNames(const std::string& selectedMods)
{
    std::vector<std::string> pieces;
    // With "A\rB\rC" the CRs are found at 1 and 3, giving "A" and "B"; the search from 4 finds
    // none, so "C" is dropped.
    std::size_t start = 0;
    // A piece that no CR ends is not a name: the walk ends there.
    for (std::size_t end; (end = selectedMods.find('\r', start)) != std::string::npos; start = end + 1)
        pieces.push_back(selectedMods.substr(start, end - start));
    return pieces;
}

std::vector<std::string> namesNotInList(const std::string& selectedMods, const std::vector<std::string>& names)
{
    const std::unordered_set<std::string> known(names.begin(), names.end());
    std::unordered_set<std::string> reported;
    std::vector<std::string> unknown;
    for (std::string& name : selectionNames(selectedMods)) {
        // insert copies the name into reported before the move below empties it; its second is
        // false for a repeat.
        if (!name.empty() && !known.contains(name) && reported.insert(name).second)
            unknown.push_back(std::move(name));
    }
    return unknown;
}

std::vector<bool> ApplySelection(const std::string& selectedMods, const std::vector<std::string>& names)
{
    std::vector<bool> ticks(names.size(), false);
    for (const std::string& name : selectionNames(selectedMods)) {
        if (name.empty())
            continue;
        const auto first = std::find(names.begin(), names.end(), name);
        // With two equal names in the list, a tick collected from the second comes back on the
        // first.
        if (first != names.end())
            ticks[static_cast<std::size_t>(first - names.begin())] = true;
    }
    return ticks;
}

std::optional<std::size_t> matchModName(const std::vector<std::string>& names, std::string_view name)
{
    const auto exact = std::find(names.begin(), names.end(), name);
    if (exact != names.end())
        return static_cast<std::size_t>(exact - names.begin());
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!equalsIgnoringCase(names[i], name))
            continue;
        if (found)
            return std::nullopt; // "Sky" and "SKY" both there: the player must say which
        // The loop runs on after a match, since a second one makes the name ambiguous.
        found = i;
    }
    return found;
}

} // namespace vk2l
