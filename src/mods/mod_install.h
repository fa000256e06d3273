#pragma once

#include "platform/seams/progress.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vk2l {

struct ModInstall {
    std::filesystem::path archive; // a downloaded zip, 7z, rar or tar (plain or compressed)
    std::filesystem::path modDir;
    std::string name;              // the mod's name (a "[VK2L]" tag is dropped); empty: from the archive
    bool replace = false;          // replace a mod of that name instead of stopping at it
    // The entry names of the game's untouched language archive: their top names tell a wrapper
    // folder from the game's own, and each file of the mod that has one of them replaces a game
    // file. Nothing when unknown.
    std::optional<std::vector<std::string>> gameEntryNames;
    // The player's choice for an archive's one top folder: kept (true) or dropped (false); nothing
    // leaves it to the layout rule (install_layout.h).
    std::optional<bool> keepTopFolder;
    // Asked, on the installing thread, when the rule cannot tell and no choice was given: true
    // keeps the folder. Without it the folder is kept, and the outcome says so.
    std::function<bool(const std::string& topFolder)> askKeepTopFolder;
};

enum class InstallStatus {
    Installed,  // the mod folder is in place (replacing the old one when asked)
    Exists,     // a mod of that name is there already: nothing was written
    Refused,    // an entry no mod may bring (entry, reason): nothing was kept
    NoRoom,     // the unpacked files need more than the free space (needed, available)
    Unreadable, // not an archive this launcher reads, or damaged (reason)
    BadName,    // the name cannot be a mod folder's (name)
    Cancelled,  // stopped on request: nothing was kept
    Failed,     // a file or folder could not be written (reason: the path and the system's reason)
};

struct InstallOutcome {
    InstallStatus status = InstallStatus::Failed;
    std::string name;             // the mod's name, as far as it was known
    std::filesystem::path folder; // Installed: the new mod folder; Exists: the one in the way
    std::string entry;            // Refused: the entry, as the archive names it
    std::string reason;
    std::uint64_t needed = 0;     // NoRoom: bytes needed, and free
    std::uint64_t available = 0;
    bool replaced = false;        // Installed over an older folder of that name
    // Installed: what the mod holds and would change in the game.
    std::uint64_t fileCount = 0;
    std::uint64_t replacingFiles = 0;       // files that replace a file of the game's archive
    bool gameNamesKnown = false;            // ... and whether that could be told
    std::vector<std::string> topFolders;    // the folders at the mod's top
    std::string topFolder;                  // the archive's one top folder, when it had one
    bool topFolderDropped = false;
    bool topFolderUndecided = false;        // the rule could not tell and nobody chose: kept
};

// Installs one downloaded archive as the mod folder "[VK2L]" + name below modDir.
//
// Everything is unpacked into a hidden install folder below modDir (install_folder.h), by the
// launcher's own safe rules: only plain files and folders, each name checked before anything is
// written for it (no absolute names, no drive colons, no "..", nothing Windows cannot store), no
// link followed on the way (TargetFolder). Only when the mod is complete does one rename put it
// in place; on any failure, refusal or cancel the install folder goes, and so the mod appears
// whole or not at all. A replaced folder is removed (RemoveTree) only once the new one is in
// place. A ".pod" in the archive is unpacked as a file, for the scan and its questions.
//
// Archives whose headers can be read without unpacking (zip, 7z, rar, plain tar) are checked
// whole first: refused entries, the name, an existing mod and the free space are known before
// anything is written. A compressed tar is read once: each entry is checked, and its size held
// against the free space, as it comes, and whatever was written goes again when one fails.
// The free space is watched while writing too, for entries whose headers do not say their size.
//
// Progress: entries (their total known where the headers are read first) and the archive's bytes
// read, as the launch counts files and bytes. Names are placed by the layout rule
// (install_layout.h), the player deciding where it cannot tell. stopRequested, and the stop of progress when it is a task's,
// are asked between entries and within long ones.
// Stale install folders of processes that no longer run are removed first.
InstallOutcome installModArchive(const ModInstall& install, Progress& progress = noProgress(),
                                 const std::function<bool()>& stopRequested = {});

// The names at the top of archive entries' paths ("art\\x.tex" -> "art"), each once.
std::vector<std::string> topLevelNames(const std::vector<std::string>& entryNames);

} // namespace vk2l
