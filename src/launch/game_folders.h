#pragma once

#include "launch/launcher_state.h"
#include "platform/seams/player.h"

#include <filesystem>
#include <optional>
#include <string>

namespace vk2l {

struct GameFolderResult {
    bool executableFound = false; // the folder passed: "Launch!" is enabled, "Backup" set
    bool backupEnabled = false;   // "Backup" when the folder passed: no language backup exists
};

// "Set VK2 dir" with the folder the player confirmed. GameDir becomes the folder whatever follows.
// Without "morva2.exe" or "vk2.exe" there: "Could not find Velkaranth 2 executable!" and nothing
// else changes. Otherwise the folder is stored as "VK2InstallDir", and the language code is taken
// from the first "w32??snd.pod" file there ("Could not find any W32??SND.pod!" when there is none).
GameFolderResult SetGameFolder(LauncherState& state, const std::filesystem::path& folder, Player& player);

// "Set MOD dir" with the folder the player confirmed: ModDir, stored as "MODDir". The caller then
// runs the tag box's handler, which rescans.
void SetModFolder(LauncherState& state, const std::filesystem::path& folder);

// The two characters before "snd.pod" in the name of the first sound archive of the game folder,
// in the letter case the file system reports: files only, "MU" passed over once for the next
// match. Nothing when there is no sound archive.
std::optional<std::string> findLanguageCode(const std::filesystem::path& gameDir);

} // namespace vk2l
