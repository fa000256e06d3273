#pragma once

#include <cstdint>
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

// Larger files are refused before they are read: a list of every mod of a large mod folder is
// a few KiB.
inline constexpr std::uint64_t modListMaxSize = 1 << 20;

// The selection a list file holds, in SelectedMods' form. The first line ends at LF (a CR in it
// is dropped) and must be the header exactly, letter case included. The rest of the file, up to
// its end or a byte 26, less the line end that closes it (CR LF, or LF alone), holds the names:
// each ends at CR, at CR LF or at LF, so a list that an editor saved with LF line ends loads too,
// and one whose last name has no line end keeps that name. A file that this launcher wrote (names
// each ended by CR, then CR LF) gives back exactly the selection it was saved from. Raises
// "Not a Velkaranth 2 Launcher list file!" for another first line.
std::string parseModList(std::string_view bytes);

// Written beside the target and renamed over it when complete.
void saveModList(const std::filesystem::path& file, const std::string& selectedMods);
// Raises the file's open or read error, "Not a Velkaranth 2 Launcher list file!", or for a file
// over modListMaxSize: Not a Velkaranth 2 Launcher list file: "<path>" is over 1 MiB.
std::string loadModList(const std::filesystem::path& file);

} // namespace vk2l
