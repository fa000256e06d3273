/*
 * Matches mod names from the command line or a list file against the scanned list and words the
 * message when one matches nothing. modRow passes its single missing name through
 * namesWithClosest, so every such failure carries the same suggestions.
 */
#include "cli/mod_lookup.h"

#include "cli/closest_names.h"

#include <algorithm>
#include <iostream>

namespace vk2l::cli {

std::string namesWithClosest(const std::vector<std::string>& missing, const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : missing) {
        // The separator is chosen before the name is added, so it precedes each name but the
        // first.
        text += (text.empty() ? "" : ", ") + quotedNames({name});
        const std::vector<std::string> closest = closestNames(name, names);
        if (!closest.empty())
            text += " (did you mean " + quotedNames(closest) + "?)";
    }
    return text;
}

std::size_t modRow(const CliSession& session, const std::string& name)
{
    const std::vector<ModINFO>& mods = session.state.Mods;
    const auto found = std::find_if(mods.begin(), mods.end(), [&](const ModINFO& mod) { return mod.Name == name; });
    if (found == mods.end())
        throw Failure("The mod list shows no mod named " + namesWithClosest({name}, session.modNames())
                      + "; nothing was changed.");
    // The distance from begin() is a zero-based row: a match on the third mod gives 2.
    return static_cast<std::size_t>(found - mods.begin());
}

void reportNamesNotInList(const std::filesystem::path& listFile, const std::vector<std::string>& names, bool strict)
{
    if (names.empty())
        return;
    const std::string text = namesNotInListText(listFile, names);
    if (strict)
        throw Failure(text + " Nothing was changed (--strict).");
    std::cerr << text << '\n';
}

} // namespace vk2l::cli
