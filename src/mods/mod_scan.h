#pragma once

#include "mods/mod_info.h"
#include "platform/seams/player.h"
#include "pod/tpod.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vk2l {

struct ModScan {
    std::filesystem::path modDir;
    // "No VK2L tags": every folder below the mod folder is a mod, not only those named "[VK2L]...".
    bool untagged = false;
    // Whether archives that mods bring along are unpacked (and the skin-mod questions asked).
    // Without it they are left exactly as they are and named in ModScanResult::waitingArchives.
    bool prepareArchives = true;
};

struct ModScanResult {
    // What the memo shows: the two welcome lines, then one line for each archive that was not
    // unpacked and each file or folder a mod's file list leaves out, and why.
    std::vector<std::string> memo;
    // With prepareArchives off: the mods whose archives wait to be unpacked.
    std::vector<std::string> waitingArchives;
};

// Rebuilds the mod catalogue from the folders below scan.modDir, in listing order. Each mod
// folder is prepared on the way: every "*.pod" archive directly in it is unpacked into it (a new
// TPOD in currentPod) and deleted, and after each one the player is asked, for each of "world",
// "data" and "en" that the folder holds, whether the mod is a simple skin mod (Yes removes that
// folder). Each record gets the mod's readme lines, its screenshot file (not decoded here) and its
// file list: every file of its sub-folders, in the order of the scan's breadth-first walk, less
// pictures and readmes.
//
// A mod folder that is empty, missing or cannot be entered gives an empty catalogue and
// touches nothing anywhere else; a mod folder that cannot be entered is listed with no files.
// An archive that cannot be read as a version-3 archive is kept as it is and noted in the memo.
//
// mods is cleared first and filled as the scan goes: an error (an archive that cannot be opened,
// a readme that cannot be read, a folder that cannot be removed) ends the scan with the mods
// found so far, the last one as far as it got. The process's current folder is the last mod
// folder afterwards. Progress advances once per folder entry of the file lists' walks.
ModScanResult ScanMods(const ModScan& scan, std::vector<ModINFO>& mods, std::unique_ptr<TPOD>& currentPod,
                       Player& player);

// The file list of one mod folder: every regular file of its sub-folders (hidden and system
// sub-folders left out, hidden files taken) that is neither a picture (a name ending in "JPG")
// nor a readme (a name holding "README"), in the order the scan gives them: the folder found
// last first, then the others in the order of the breadth-first walk. What the walk cannot take
// is added to skipped as "<path>: <reason>".
std::vector<LauncherPath> modFiles(const std::filesystem::path& modFolder, Progress& progress,
                                   std::vector<std::string>& skipped);

} // namespace vk2l
