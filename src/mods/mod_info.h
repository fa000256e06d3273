#pragma once

#include "platform/paths/launcher_path.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vk2l {

// One mod of the catalogue, in list order: row k of the mod list is Mods[k].
struct ModINFO {
    std::string Name;              // shown in the mod list: the folder's name less a leading "[VK2L]" tag
    std::filesystem::path Folder;  // the mod folder: the scan root and the folder's name
    // The readme's lines; absent only when a scan ended with an error before reaching them.
    std::optional<std::vector<std::string>> Readme;
    bool HasScreenshot = false;
    // The screenshot file. It is decoded only when the mod is shown, so the catalogue stays small
    // however many and however large the screenshots are.
    std::filesystem::path Screenshot;
    // The files the mod lays over the game's, relative to Folder.
    std::vector<LauncherPath> Files;

    int FileCount() const { return static_cast<int>(Files.size()); }
};

} // namespace vk2l
