#pragma once

#include "cli/cli_session.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace vk2l::cli {

// "blue skies" (did you mean "Blue Skies"?), "Zzz": each name the list does not show, with the
// names it most likely meant.
std::string namesWithClosest(const std::vector<std::string>& missing, const std::vector<std::string>& names);

// The row of the list that a mod's name given on the command line means (matchModName: exact
// first, then letter case ignored when that finds one mod). Fails naming the name when the list
// (read by the last scan) shows no such mod.
std::size_t modRow(const CliSession& session, const std::string& name);

// The names of a list file that no mod of the list has (takeModList): with strict the command
// fails before anything is stored, else they are named on stderr and the rest is taken.
void reportNamesNotInList(const std::filesystem::path& listFile, const std::vector<std::string>& names, bool strict);

} // namespace vk2l::cli
