#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vk2l {

// Checks an archive against every rule of the version-3 layout: the fixed header words as the
// game expects them, the comment field, contents packed one after the other from byte 288,
// the directory right after them, the name table right after the directory with each name
// ended by one zero byte, the name-table size in the header, and the 2 GiB limit. Names that
// would not be unpacked (absolute, with a colon or "..") are reported too.
//
// Returns one line per broken rule, in file order; none when the archive is sound. An archive
// TPOD.Open refuses gives the one line that says why. Raises the open error when the file
// cannot be opened.
std::vector<std::string> VerifyPod(const std::filesystem::path& fileName);

} // namespace vk2l
