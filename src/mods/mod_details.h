#pragma once

#include "mods/mod_info.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vk2l {

// What one mod is, for a player who looks at it on the terminal.
struct ModDetails {
    std::string name;
    std::filesystem::path folder;
    std::vector<std::string> readme;                // its lines; none without a readme
    std::optional<std::filesystem::path> screenshot;
    std::size_t fileCount = 0;                      // the files it lays over the game's
    std::uint64_t totalSize = 0;                    // their bytes
    std::vector<std::string> waitingArchives;       // its "*.pod" archives not unpacked yet
    std::vector<std::string> unreadable;            // files of its list that cannot be looked at now: "<path>: <reason>"
};

// The details of a mod of the catalogue, its files' sizes and archives read from its folder now.
ModDetails modDetails(const ModINFO& mod);

} // namespace vk2l
