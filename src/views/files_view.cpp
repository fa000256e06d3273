/*
 * Turns the file winners into what the Files view shows: the cells, the rows a filter leaves and
 * the count line. fileRows() and shownFiles() both walk winners.files in order, so flag i belongs
 * to row i as long as both get the same winners.
 */
#include "views/files_view.h"

#include "platform/text/wildcard.h"
#include "views/mod_filter.h"
#include "views/window_texts.h"

#include <algorithm>

namespace vk2l {

std::string replacementText(GameReplacement replaces)
{
    switch (replaces) {
    case GameReplacement::Yes: return "yes";
    case GameReplacement::No: return "no";
    case GameReplacement::Unknown: break;
    }
    return "unknown"; // no language backup to tell by
}

std::vector<FileRowCells> fileRows(const FileWinners& winners)
{
    std::vector<FileRowCells> rows;
    rows.reserve(winners.files.size());
    for (const FileWinner& file : winners.files) {
        std::string overridden;
        // Stops before the last mod, the winner: A, B and C give "A, B". Written as i + 1 because
        // size() - 1 would wrap on an empty list.
        for (std::size_t i = 0; i + 1 < file.mods.size(); ++i)
            overridden += (i == 0 ? "" : ", ") + file.mods[i];
        rows.push_back({file.path, file.winner, overridden, replacementText(file.replacesGame)});
    }
    return rows;
}

bool filesFilterPasses(std::string_view path, std::string_view filter)
{
    // Blanks as a line edit's trimmed() drops them.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!filter.empty() && blank(filter.front()))
        filter.remove_prefix(1);
    while (!filter.empty() && blank(filter.back()))
        filter.remove_suffix(1);
    if (filter.empty())
        return true;
    std::string text(filter);
    std::replace(text.begin(), text.end(), '/', '\\');
    if (text.find_first_of("*?") != std::string::npos)
        return matchesWildcard(std::string(path), text);
    return modFilterPasses(path, text);
}

std::vector<bool> shownFiles(const FileWinners& winners, std::string_view filter)
{
    std::vector<bool> shown;
    shown.reserve(winners.files.size());
    for (const FileWinner& file : winners.files)
        shown.push_back(filesFilterPasses(file.path, filter));
    return shown;
}

std::string filesCountText(std::size_t shown, std::size_t files)
{
    // Zero is tested on the total, not on the rows shown: a filter that hides all of 12 files
    // still reads "0 of 12 files shown".
    if (files == 0)
        return texts::noFiles;
    return std::to_string(shown) + " of " + std::to_string(files) + " files shown";
}

} // namespace vk2l
