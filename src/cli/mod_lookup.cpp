/*
 * Resolves a mod name to its row in the session's list and words the messages about names it
 * lacks. Both lookups report a failure by throwing, and neither changes the session.
 */
#include "cli/mod_lookup.h"

#include "cli/closest_names.h"
#include "mods/selection.h"

#include <algorithm>
#include <iostream>

namespace vk2l::cli {

std::string namesWithClosest(const std::vector<std::string>& missing, const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : missing) {
        // Quoted one at a time so that each name's suggestions follow it directly; text is empty
        // only at the first name, which therefore gets no comma.
        text += (text.empty() ? "" : ", ") + quotedNames({name});
        const std::vector<std::string> closest = closestNames(name, names);
        if (!closest.empty())
            text += " (did you mean " + quotedNames(closest) + "?)";
    }
    return text;
}

std::size_t modRow(const CliSession& session, const std::string& name)
{
    // The row returned is a position in this order of names, so use it before the list is
    // reordered.
    const std::vector<std::string> names = session.modNames();
    const std::optional<std::size_t> found = matchModName(names, name);
    if (!found)
        throw Failure("The mod list shows no mod named " + namesWithClosest({name}, names) + ". Nothing was changed.");
    return *found;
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
