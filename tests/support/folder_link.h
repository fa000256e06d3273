#pragma once

#include <filesystem>

namespace vk2l::test {

// Makes link a link to the folder target, the kind that a player's account can make on this
// system: a symbolic link on POSIX, a junction on Windows (no rights needed for one). False when
// the system cannot make one here; a test then skips rather than pass without its fault.
bool makeFolderLink(const std::filesystem::path& target, const std::filesystem::path& link);

} // namespace vk2l::test
