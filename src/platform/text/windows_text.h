#pragma once

#include <string>
#include <string_view>

namespace vk2l {

// Windows names files in UTF-16; the core's texts are 8-bit. UTF-8 both ways, except that bytes
// that are not UTF-8 (a name in an old archive, written in the system's code page) are read in
// that code page rather than lost.
std::string narrowText(std::wstring_view wide);
std::wstring wideText(std::string_view text);

} // namespace vk2l
