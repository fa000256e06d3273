#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vk2l {

// The lines of a text, as a string list loads a text file: a line ends at CR LF, LF or CR, and
// the line end is not part of the line; a final line end adds no empty line.
std::vector<std::string> splitLines(std::string_view text);

// The lines of a text file. Raises Cannot open file "<path>". <reason> or a read error.
std::vector<std::string> readTextLines(const std::filesystem::path& file);

} // namespace vk2l
