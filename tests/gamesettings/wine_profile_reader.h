#pragma once

#include <optional>
#include <string>

namespace vk2l::test {

// Wine's version when this program runs under Wine, else nothing. Only a Windows build can run
// there, so a Linux build always gets nothing.
std::optional<std::string> wineVersion();

// What GetPrivateProfileStringA gives for the key of the file, as the game reads its settings
// under Wine; nothing when the section or the key is missing. Only called when wineVersion()
// has a value.
std::optional<std::string> wineProfileString(const std::string& path, const std::string& section, const std::string& key);

} // namespace vk2l::test
