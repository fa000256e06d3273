#pragma once

#include "mods/mod_info.h"
#include "pod/tpod.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vk2l {

// What the launcher knows for the whole run. One object, owned by the window and handed to the
// operations that read or change it.
struct LauncherState {
    std::filesystem::path GameDir;     // the game's installation folder, no trailing separator
    std::filesystem::path ModDir;      // the folder whose sub-folders are the mods
    std::filesystem::path LauncherDir; // the launcher's own folder: the language backup lives here
    std::string LanguageCode; // the two characters between "W32" and "SND.pod" of the sound archive
    // The ticked mods' names in list order, each followed by one CR: carries the ticks across a
    // rescan, a restart and a mod list file.
    std::string SelectedMods;
    std::vector<ModINFO> Mods; // the catalogue, in list order
    // The archive opened last, by a scan or a launch; a new one replaces it.
    std::unique_ptr<TPOD> CurrentPod;
    bool Initializing = false; // true while the window's start-up runs (and after one that failed)

    int ModCount() const { return static_cast<int>(Mods.size()); }
};

// The folder part of the executable's path, without a trailing separator; a root keeps its own
// ("C:\" or "/").
std::filesystem::path folderOfExecutable(const std::filesystem::path& executablePath);

// The player's manual: "Manual\manual.html" in the executable's folder ("C:\Manual\manual.html"
// for "C:\vk2l.exe").
std::filesystem::path manualPath(const std::filesystem::path& executablePath);

} // namespace vk2l
