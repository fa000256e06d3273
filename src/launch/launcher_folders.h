#pragma once

#include <filesystem>

namespace vk2l {

// Where the launcher keeps its files and finds its manual, for both front ends alike.
struct LauncherFolders {
    // LauncherDir: the language backup lives here.
    std::filesystem::path data;
    std::filesystem::path manual; // Manual/manual.html
};

// Run from where it was built, or from a folder of its own (a portable copy): everything beside
// the executable. Installed (the executable in PREFIX/bin, its manual in PREFIX/share/vk2l), or
// beside an executable whose folder cannot be written: the data in the per-user data folder,
// $XDG_DATA_HOME/vk2l (default ~/.local/share/vk2l; on Windows %LOCALAPPDATA%\VK2L), which is
// created when missing, and the manual where it was installed.
LauncherFolders launcherFolders(const std::filesystem::path& executablePath);

// $XDG_DATA_HOME/vk2l, or its default.
std::filesystem::path userDataFolder();

} // namespace vk2l
