#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vk2l {

// The text file that holds one registry key where there is no registry. Example:
//
//   VK2L registry key 1
//   string VK2InstallDir=/home/ann/Games/Velkaranth 2
//   dword SimpleDirs=1
//   string Selectedmods=Foo\rBar\r
//
// One value per line: its type ("string" or "dword"), a blank, its name, "=", its value. In names
// and string values a backslash, CR, LF and the other control bytes are escaped (\\, \r, \n, \xHH),
// and "=" is escaped in names (\=); every other byte is kept as it is. Numbers are decimal.
//
// The store lives in $VK2L_REGISTRY_DIR when that is set, else in $XDG_CONFIG_HOME/vk2l/registry
// (XDG_CONFIG_HOME defaulting to ~/.config); the key Software\Mallowen\VK2Launcher is the file
// Software/Mallowen/VK2Launcher.reg there.

struct RegistryValue {
    enum class Type { String, DWord };
    std::string name;
    Type type = Type::String;
    std::string text;         // for String
    std::uint32_t number = 0; // for DWord
};

// Raises LauncherError naming the file, the line and what is wrong with it.
std::vector<RegistryValue> parseRegistryKeyFile(const std::string& contents, const std::filesystem::path& filePath);
std::string formatRegistryKeyFile(const std::vector<RegistryValue>& values);

// The folder that holds the keys' files.
std::filesystem::path registryStoreFolder();
// The file of a key ("Software\Mallowen\VK2Launcher"); empty for a key name that has an empty,
// "." or ".." component.
std::filesystem::path registryKeyFile(const std::string& key);

} // namespace vk2l
