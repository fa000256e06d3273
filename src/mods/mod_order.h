#pragma once

#include "mods/mod_info.h"

#include <cstddef>
#include <string>
#include <vector>

namespace vk2l {

// The player's order of the mod list. The catalogue comes in the order of the mod folder's
// listing; the player may move mods, and the later of two mods that supply one file wins it.
//
// The order is kept as the list's names, each ended by CR, in the form SelectedMods has (the
// settings value "ModOrder"); empty until the player first moves a mod, and a list in catalogue
// order is kept as empty too, so a player who never reorders sees the catalogue's order exactly.

// The list's rows as indices into the catalogue: the stored names first, in stored order (a name
// takes the first mod of that name not placed yet, so two mods of one name keep their places),
// then the mods the order does not name, in catalogue order. Names of mods that are gone drop out.
std::vector<std::size_t> listOrder(const std::vector<std::string>& catalogueNames,
                                   const std::vector<std::string>& storedOrder);

// The catalogue put into list order: row r of the list is mods[r] afterwards, as every reader of
// the catalogue (the ticks, the conflict check, the launch) expects.
void arrangeMods(std::vector<ModINFO>& mods, const std::vector<std::size_t>& order);

enum class ModMove { Top, Bottom, Before, After, Up, Down };

// The rows after moving the mod at row: to the top or bottom, just before or after the mod at
// row other, or one row up or down (nothing moves past an end). Rows out of range change nothing.
std::vector<std::size_t> moveMod(std::vector<std::size_t> order, std::size_t row, ModMove move,
                                 std::size_t other = 0);

// What a mod list file does to the order: the mods its names tick (each name the first mod of
// that name, as the ticks go) take the rows that those mods hold, in the file's line order; the
// other mods keep their rows.
std::vector<std::size_t> orderForList(const std::vector<std::size_t>& order,
                                      const std::vector<std::string>& catalogueNames,
                                      const std::vector<std::string>& listNames);

// The settings value for an order: its names, each ended by CR; empty for the catalogue's order.
std::string formatModOrder(const std::vector<std::size_t>& order, const std::vector<std::string>& catalogueNames);

} // namespace vk2l
