#pragma once

#include "mods/file_winners.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vk2l {

// "Files...": for every file the ticked mods supply, the mod that wins it (the last in the list),
// the mods it overrides, and whether it replaces a file of the game; the columns are
// texts::filesColumns.
using FileRowCells = std::array<std::string, 4>;
std::vector<FileRowCells> fileRows(const FileWinners& winners);

// "yes", "no", or "unknown" (no language backup to tell by).
std::string replacementText(GameReplacement replaces);

// Whether a path passes the Files view's filter text: the paths that hold the text, or match it
// when it is a wildcard (* and ?), letter case ignored; "/" stands for the archive's "\". Blanks
// around the text do not count; an empty filter passes everything.
bool filesFilterPasses(std::string_view path, std::string_view filter);

// Which rows pass, one flag per file of winners.
std::vector<bool> shownFiles(const FileWinners& winners, std::string_view filter);

// "n of m files shown", or texts::noFiles when no ticked mod supplies a file.
std::string filesCountText(std::size_t shown, std::size_t files);

} // namespace vk2l
