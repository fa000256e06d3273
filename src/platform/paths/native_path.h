#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vk2l {

// Paths of this machine's file system are std::filesystem::path everywhere in the launcher
// (launcher_path.h has the game's backslash-joined kind). The core's texts are 8-bit strings:
// on Windows UTF-8, elsewhere the file system's own bytes. These two are the crossing, for
// messages and for the folders kept in the launcher's settings.
std::string pathText(const std::filesystem::path& path);
std::filesystem::path pathFromText(std::string_view text);

// The game was made for a file system that ignores letter case, and under Wine it may see either
// of two files whose names differ only in case. So a path the launcher names is matched, component
// by component, against the names that exist, ignoring ASCII case: "language.pod" finds
// LANGUAGE.POD, and replacing art/X.TEX replaces an existing ART/x.tex instead of adding a second
// file. An exact match wins; among several matches in other cases the first in byte order wins,
// so the choice is the same on every run. Components from the first one that matches nothing stay
// as given. On Windows the file system matches names itself; each existing component's spelling
// is brought all the same, so that a replaced file keeps it.
//
// Each call looks at the file system afresh; writers of many files use TargetFolder, which keeps
// what it has read.
std::filesystem::path resolveCase(const std::filesystem::path& path);

// A path to read or list, where no spelling needs keeping: resolveCase's elsewhere, as given on
// Windows, whose file system finds names in any case (a look per component there costs a call to
// the system for each, which a scan of many mods pays many times over).
std::filesystem::path pathToRead(const std::filesystem::path& path);

} // namespace vk2l
