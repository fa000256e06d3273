#pragma once

#include "platform/paths/launcher_path.h"

#include <string_view>

namespace vk2l {

// Whether an archive entry may be written below the extraction folder. Entry names come from
// archives that mods bring along, so a name is refused when it would land outside the folder or
// somewhere other than it says:
// - empty, absolute (a leading backslash or slash), holding a colon (a drive, or an NTFS stream),
//   or with a ".." component;
// - with a component that Windows takes for a device (CON, PRN, AUX, NUL, COM1-9, LPT1-9, with
//   any extension: "nul.txt" and "art\aux.tex" write to the device, not a file), or that ends in a
//   dot or a blank (Windows drops them, so "trailing." would land on "trailing").
// The same on every system: under Wine the game would meet the same names.
bool isExtractableName(const LauncherPath& name);

// Whether a component is one of the device names Windows reserves (CON, PRN, AUX, NUL, COM1-9,
// LPT1-9, CONIN$, CONOUT$), with or without an extension.
bool isWindowsDeviceName(std::string_view component);

} // namespace vk2l
