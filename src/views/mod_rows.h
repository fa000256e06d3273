#pragma once

#include "mods/mod_info.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vk2l {

// One row of the mod list as a window draws it.
struct ModRow {
    std::string name;     // the mod's name, UTF-8
    bool ticked = false;
    // A ticked mod whose every file a later ticked mod replaces: drawn grey and in italics, with
    // toolTip saying why. Whether a mod wins a file does not depend on the game's files, so no
    // backup is read to decide it.
    bool losing = false;
    std::string toolTip;  // empty, or texts::losingModTip for a losing mod

    friend bool operator==(const ModRow&, const ModRow&) = default;
};

// The rows of the catalogue (state.Mods, in list order) with these ticks: a tick missing at the
// end is no tick. The losing marks are computed here, once for all rows.
std::vector<ModRow> modRows(const std::vector<ModINFO>& mods, const std::vector<bool>& ticks);

// Which rows lose every file they supply to later ticked mods; the same size as mods. Run it
// when the ticks or the order change, not on every paint: it indexes every file of the ticked mods.
std::vector<bool> losingMods(const std::vector<ModINFO>& mods, const std::vector<bool>& ticks);

// The tool tip of a row: the losing text, or empty.
std::string modRowToolTip(bool losing);

// "n of m ticked", over every row, shown by the filter or not.
std::string tickedCountText(std::size_t ticked, std::size_t rows);
std::string tickedCountText(const std::vector<bool>& ticks);
// ... and while the filter holds text, how many rows it shows: "n of m ticked, k shown" (shown
// one flag per row, as shownRows gives them). Without a filter the count above.
std::string tickedCountText(const std::vector<bool>& ticks, std::string_view filter, const std::vector<bool>& shown);

// The ticks by mod folder, so that they go with their mods when the order changes.
std::map<std::filesystem::path, bool> ticksByFolder(const std::vector<ModINFO>& mods, const std::vector<bool>& ticks);
// The ticks of mods (in their new order) from ticksByFolder's map: a folder it does not hold is
// not ticked.
std::vector<bool> ticksInOrder(const std::vector<ModINFO>& mods, const std::map<std::filesystem::path, bool>& byFolder);

// The row of the mod whose folder has this name (an installed mod, a moved one); npos when none.
inline constexpr std::size_t noRow = static_cast<std::size_t>(-1);
std::size_t rowOfFolder(const std::vector<ModINFO>& mods, const std::filesystem::path& folder);
std::size_t rowOfFolderName(const std::vector<ModINFO>& mods, const std::filesystem::path& folderName);

} // namespace vk2l
