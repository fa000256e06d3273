#pragma once

#include <string>

namespace vk2l {

// The launcher's own settings: one registry key of the current user and its values. The key is
// "Software\Mallowen\VK2Launcher" unless the environment variable VK2L_REGISTRY_KEY names another
// (the tests' own key, on Windows where the store is the real registry).
std::string launcherKey();

namespace setting {
inline constexpr const char* VK2Language = "VK2Language";     // string: LanguageCode
inline constexpr const char* MODDir = "MODDir";               // string: ModDir
inline constexpr const char* SimpleDirs = "SimpleDirs";       // bool: "No VK2L tags"
inline constexpr const char* Selectedmods = "Selectedmods";   // string: SelectedMods
inline constexpr const char* LoadManual = "LoadManual";       // bool: "Load manual on program start"
inline constexpr const char* VK2InstallDir = "VK2InstallDir"; // string: GameDir
inline constexpr const char* ModOrder = "ModOrder";           // string: the list's order (mods/mod_order.h)
inline constexpr const char* WindowPlacement = "WindowPlacement"; // string: the window's place (window_placement.h)
// string: the success boxes the player asked not to see again, each name followed by CR
inline constexpr const char* SilencedBoxes = "SilencedBoxes";
// string: the list files saved or loaded last, newest first, each followed by CR (mods/recent_lists.h)
inline constexpr const char* RecentLists = "RecentLists";
// string, one per installation, named this prefix and the program's folder: where that
// installation keeps its language backup (launcher_folders.h)
inline constexpr const char* LauncherDirPrefix = "LauncherDir:";
} // namespace setting

} // namespace vk2l
