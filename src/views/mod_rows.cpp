/*
 * Works out what the mod list shows: which ticked mods lose all their files, the data of each row,
 * the count text, and where a mod stands. Mods and ticks are matched by row index, and a tick
 * missing at the end counts as unticked. Across a reorder the folder is the key: ticksByFolder has
 * to read the old order before the mods move, and ticksInOrder then builds the ticks for the new
 * one.
 */
#include "views/mod_rows.h"

#include "mods/file_winners.h"
#include "views/window_texts.h"

namespace vk2l {

std::vector<bool> losingMods(const std::vector<ModINFO>& mods, const std::vector<bool>& ticks)
{
    std::vector<const ModINFO*> ticked;
    // The losers come back as positions within ticked, so rows maps them to list rows: with rows 1
    // and 4 ticked, loser 0 is row 1.
    std::vector<std::size_t> rows;
    for (std::size_t row = 0; row < mods.size() && row < ticks.size(); ++row) {
        if (ticks[row]) {
            ticked.push_back(&mods[row]);
            rows.push_back(row);
        }
    }
    std::vector<bool> losing(mods.size(), false);
    if (ticked.size() < 2)
        return losing; // a mod alone loses nothing
    for (const std::size_t loser : findFileWinners(ticked, nullptr).losers)
        losing[rows[loser]] = true;
    return losing;
}

std::string modRowToolTip(bool losing) { return losing ? texts::losingModTip : std::string(); }

std::vector<ModRow> modRows(const std::vector<ModINFO>& mods, const std::vector<bool>& ticks)
{
    const std::vector<bool> losing = losingMods(mods, ticks);
    std::vector<ModRow> rows;
    rows.reserve(mods.size());
    for (std::size_t row = 0; row < mods.size(); ++row) {
        // Only ticks needs a bounds check, since losing has one entry per mod.
        const bool ticked = row < ticks.size() && ticks[row];
        rows.push_back({mods[row].Name, ticked, losing[row], modRowToolTip(losing[row])});
    }
    return rows;
}

std::string tickedCountText(std::size_t ticked, std::size_t rows)
{
    return std::to_string(ticked) + " of " + std::to_string(rows) + " ticked";
}

std::string tickedCountText(const std::vector<bool>& ticks)
{
    std::size_t ticked = 0;
    for (const bool tick : ticks)
        ticked += tick ? 1 : 0;
    return tickedCountText(ticked, ticks.size());
}

std::string tickedCountText(const std::vector<bool>& ticks, std::string_view filter, const std::vector<bool>& shown)
{
    if (filter.empty())
        return tickedCountText(ticks);
    // Just the second number follows the filter: 3 ticks in 10 rows with 4 of them shown give "3
    // of 10 ticked, 4 shown".
    std::size_t rows = 0;
    for (const bool row : shown)
        rows += row ? 1 : 0;
    return tickedCountText(ticks) + ", " + std::to_string(rows) + " shown";
}

std::map<std::filesystem::path, bool> ticksByFolder(const std::vector<ModINFO>& mods, const std::vector<bool>& ticks)
{
    std::map<std::filesystem::path, bool> byFolder;
    // Rows without a partner in the other vector are left out. Two rows with the same folder would
    // share one entry, holding the later row's tick.
    for (std::size_t row = 0; row < ticks.size() && row < mods.size(); ++row)
        byFolder[mods[row].Folder] = ticks[row];
    return byFolder;
}

std::vector<bool> ticksInOrder(const std::vector<ModINFO>& mods, const std::map<std::filesystem::path, bool>& byFolder)
{
    std::vector<bool> ticks;
    ticks.reserve(mods.size());
    for (const ModINFO& mod : mods) {
        const auto tick = byFolder.find(mod.Folder);
        ticks.push_back(tick != byFolder.end() && tick->second);
    }
    return ticks;
}

std::size_t rowOfFolder(const std::vector<ModINFO>& mods, const std::filesystem::path& folder)
{
    for (std::size_t row = 0; row < mods.size(); ++row) {
        if (mods[row].Folder == folder)
            return row;
    }
    return noRow;
}

std::size_t rowOfFolderName(const std::vector<ModINFO>& mods, const std::filesystem::path& folderName)
{
    for (std::size_t row = 0; row < mods.size(); ++row) {
        // Compares the last path component only, unlike rowOfFolder, which needs the whole path to
        // match; the first match wins.
        if (mods[row].Folder.filename() == folderName)
            return row;
    }
    return noRow;
}

} // namespace vk2l
