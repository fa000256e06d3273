#pragma once

#include <filesystem>

namespace vk2l {

// The files of the game and of the launcher that several actions look at.

// The untouched copy of the game's language archive, kept in the launcher's folder.
std::filesystem::path languageBackupPath(const std::filesystem::path& launcherDir);

// True in the swapped state: the language backup exists ("Backup" is then done, "Restore" due).
bool hasLanguageBackup(const std::filesystem::path& launcherDir);

// True when the game folder holds "morva2.exe" or "vk2.exe" (a folder of that name does not count).
bool hasGameExecutable(const std::filesystem::path& gameDir);

} // namespace vk2l
