#pragma once

#include <filesystem>
#include <string>

namespace vk2l {

// The files of the game and of the launcher that the game's state is read from.

// The three names of the game folder that Backup and Restore trade: GameDir / "language.pod",
// GameDir / ("w32" + LanguageCode + "snd.pod") and the name a swap parks a file under,
// GameDir / "lang.pod". Spelled so; every use finds the file whatever its letter case, and a file
// renamed to one of them gets this spelling.
struct GameSlots {
    std::filesystem::path language;
    std::filesystem::path sound;
    std::filesystem::path parked;
};
GameSlots gameSlots(const std::filesystem::path& gameDir, const std::string& languageCode);

// In the launcher's folder: the untouched copy of the game's language archive, what it knows of
// its game (backup_record.h), and what a swap under way means to do (swap_intent.h).
std::filesystem::path languageBackupPath(const std::filesystem::path& launcherDir);
std::filesystem::path backupRecordPath(const std::filesystem::path& launcherDir);
std::filesystem::path swapIntentPath(const std::filesystem::path& launcherDir);

// True when the game folder holds "morva2.exe" or "vk2.exe" (a folder of that name does not count).
bool hasGameExecutable(const std::filesystem::path& gameDir);

// The same folder, whatever path names it: the same file when both exist, else the same path
// once "." and ".." and a trailing separator are taken out.
bool sameFolder(const std::filesystem::path& a, const std::filesystem::path& b);

// A free name in folder for a file kept aside: name, else name-2, name-3, ...
std::filesystem::path freeNameFor(const std::filesystem::path& folder, const std::string& name);

} // namespace vk2l
