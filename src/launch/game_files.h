#pragma once

#include <string>

namespace vk2l {

// The files of the game and of the launcher that several actions look at.

// The untouched copy of the game's language archive, kept in the launcher's folder.
std::string languageBackupPath(const std::string& launcherDir);

// True when the game folder holds "morva2.exe" or "vk2.exe" (a folder of that name does not count).
bool hasGameExecutable(const std::string& gameDir);

} // namespace vk2l
