#pragma once

#include <filesystem>

namespace vk2l::cli {

// This program's own file: the launcher's folder is taken from it, as the window takes its own.
// argument0 (argv[0]) is the last resort when the system cannot tell.
std::filesystem::path programFile(const char* argument0);

} // namespace vk2l::cli
