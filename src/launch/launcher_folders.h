#pragma once

#include <filesystem>

namespace vk2l {

// Where the launcher keeps its files and finds its manual, for both front ends alike.
struct LauncherFolders {
    // LauncherDir: the language backup lives here. Settled once per installation: the place a
    // Backup of this installation used is recorded with the settings, and is this place from then
    // on, whatever rights its folders get later.
    std::filesystem::path data;
    // The other place the rule below can give: a backup there counts too (one made before the
    // place was recorded, or by an earlier version). Empty when it is data.
    std::filesystem::path otherData;
    std::filesystem::path manual; // Manual/manual.html
    // The program's folder, which the record of data is kept under; recorded: data was read from it.
    std::filesystem::path installation;
    bool recorded = false;
};

// The rule, until a place is recorded. Run from where it was built, or from a folder of its own
// (a portable copy): everything beside the executable while that folder can be written.
// Installed (on POSIX the executable in PREFIX/bin, its manual in PREFIX/share/vk2l; on Windows
// below the programs folders, %ProgramFiles%, %ProgramFiles(x86)%, %ProgramW6432% or the user's
// %LOCALAPPDATA%\Programs), or beside an executable whose folder cannot be written: the data in
// the per-user data folder, $XDG_DATA_HOME/vk2l (default ~/.local/share/vk2l; on Windows
// %LOCALAPPDATA%\VK2L), which is created when missing, and the manual where it was installed.
LauncherFolders launcherFolders(const std::filesystem::path& executablePath);

// Records data as the place of the installation's files, in the settings store. Raises the
// store's error.
void recordLauncherFolder(const LauncherFolders& folders);

// $XDG_DATA_HOME/vk2l, or its default.
std::filesystem::path userDataFolder();
// $XDG_STATE_HOME/vk2l, or ~/.local/state/vk2l; on Windows %LOCALAPPDATA%\VK2L.
std::filesystem::path userStateFolder();

} // namespace vk2l
