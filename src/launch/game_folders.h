#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vk2l {

// What "Set VK2 dir" finds in a folder the player confirmed.
struct GameFolderCheck {
    bool executableFound = false; // "morva2.exe" or "vk2.exe": else the folder is refused
    // The two characters before "snd.pod" in the name of its first sound archive; nothing when
    // there is none.
    std::optional<std::string> languageCode;
};

GameFolderCheck examineGameFolder(const std::filesystem::path& folder);

// The two characters before "snd.pod" in the name of the first sound archive of the game folder,
// in the letter case the file system reports: files only, "MU" passed over once for the next
// match. Nothing when there is no sound archive.
std::optional<std::string> findLanguageCode(const std::filesystem::path& gameDir);

} // namespace vk2l
