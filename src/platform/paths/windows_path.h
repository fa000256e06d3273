#pragma once

#include <filesystem>
#include <string>

namespace vk2l {

// The form in which a path goes to a Windows system call: absolute, with backslashes, and with
// the "\\?\" prefix that lifts the 260-character limit of the old calls (a mod's tree can reach
// deeper than that). Relative paths are taken from the current folder.
std::wstring systemPath(const std::filesystem::path& path);

} // namespace vk2l
