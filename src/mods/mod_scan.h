#pragma once

#include "mods/mod_info.h"
#include "platform/seams/player.h"
#include "pod/tpod.h"

#include <filesystem>
#include <functional>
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
    // Asked once, before the first archive is unpacked (the session takes its lock there): false
    // leaves every archive as it is, waiting, as without prepareArchives.
    std::function<bool()> mayPrepare;
    // Where the scan reports how far it got, and may be stopped (TaskCancelled) between mods and
    // between archives; an archive once begun is unpacked, deleted and asked about to the end.
    // None: no report.
    Progress* progress = nullptr;
};

// Something the scan could not take as it is, for the memo: what it is, of which mod, and why.
struct ScanNote {
    enum class Kind {
        ArchiveNotUnpacked, // an archive the reader refused: kept as it is, no question asked
        FolderNotEntered,   // the mod's folder: the mod brings no files
        LeftOut,            // a file or folder the mod's file list leaves out
    };
    Kind kind;
    std::string mod;     // the mod's name as listed
    std::string subject; // the archive's name; the folder; "<path>: <reason>" of what was left out
    std::string reason;  // the reader's refusal (ArchiveNotUnpacked)
};

struct ModScanResult {
    std::vector<ScanNote> notes;
    // With prepareArchives off: the mods whose archives wait to be unpacked. Only archives the
    // reader accepts wait; one it refuses is noted and never unpacked, so it never waits.
    std::vector<std::string> waitingArchives;
    // Why a mod folder that was chosen gave no mods, where the system says: its listing's error.
    std::string folderUnreadable;
    // Without "No VK2L tags": the folders below the mod folder that lack the tag, which that box
    // would list as mods.
    std::size_t untaggedFolders = 0;
};

// Rebuilds the mod catalogue from the folders below scan.modDir, in listing order. Each mod
// folder is prepared on the way: every "*.pod" archive directly in it is unpacked into it (a new
// TPOD in currentPod) and deleted, and after each one the player is asked, for each of "world",
// "data" and "en" that the folder holds, whether the mod is a simple skin mod (Yes removes that
// folder). Each record gets the mod's readme lines, its screenshot file (not decoded here) and its
// file list: every file of its sub-folders, in the order of the scan's breadth-first walk, less
// pictures and readmes.
//
// Each skin-mod question's default answer is No (it keeps the folder): Yes must be chosen.
//
// A mod folder that is empty, missing or cannot be listed gives an empty catalogue and touches
// nothing anywhere else; a mod's folder that cannot be listed is listed with no files. An
// archive that cannot be read as a version-3 archive is kept as it is and noted.
//
// mods is cleared first and filled as the scan goes: an error (an archive that cannot be opened,
// a readme that cannot be read, a folder that cannot be removed) ends the scan with the mods
// found so far, the last one as far as it got. Every path is formed from scan.modDir: nothing
// depends on the process's current folder. Progress advances once per folder entry of the file
// lists' walks.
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
