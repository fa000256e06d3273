#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vk2l {

// A mod list file ("*.vk2l"): the header line "Velkaranth 2 Launcher MOD list", CR LF, then the
// selection text exactly as SelectedMods holds it (names each followed by CR), CR LF.

inline constexpr std::string_view modListHeader = "Velkaranth 2 Launcher MOD list";
inline constexpr const char* modListFilter = "VK2L MOD Lists|*.vk2l";
inline constexpr const char* notAModList = "Not a Velkaranth 2 Launcher list file!";

std::string formatModList(const std::string& selectedMods);

// The selection a list file holds. The first line ends at LF (a CR in it is dropped) and must be
// the header exactly, letter case included; the rest of the file, up to its end or a byte 26,
// less its last two characters (the line end a saved list has), is the selection. Raises
// "Not a Velkaranth 2 Launcher list file!" for another first line.
std::string parseModList(std::string_view bytes);

// Written beside the target and renamed over it when complete.
void saveModList(const std::filesystem::path& file, const std::string& selectedMods);
std::string loadModList(const std::filesystem::path& file);

} // namespace vk2l
