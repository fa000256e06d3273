#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vk2l {

// The ticked mods as SelectedMods carries them across a rescan, a restart and a mod list file:
// the names of the ticked items in list order, each followed by one CR.
std::string CollectSelection(const std::vector<std::string>& names, const std::vector<bool>& ticks);

// The ticks that SelectedMods gives the list: each name ticks the first item that equals it
// exactly (letter case included); a name that matches nothing, an empty piece (two CRs in a row)
// and a last piece that no CR ends tick nothing.
std::vector<bool> ApplySelection(const std::string& selectedMods, const std::vector<std::string>& names);

// The names of a selection (from a list file, or stored) that tick no item of the list, in the
// selection's order, each once; empty pieces are not names.
std::vector<std::string> namesNotInList(const std::string& selectedMods, const std::vector<std::string>& names);

// The item that a mod's name given by the player means, as every command that names a mod matches
// it: the first item of exactly that name; else, when letter case ignored finds exactly one mod,
// that one; else nothing (no such mod, or several that differ only in case).
std::optional<std::size_t> matchModName(const std::vector<std::string>& names, std::string_view name);

// The names of a selection in order, for showing it.
std::vector<std::string> selectionNames(const std::string& selectedMods);

} // namespace vk2l
