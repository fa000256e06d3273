#pragma once

#include <filesystem>
#include <string>

namespace vk2l::test {

// Folders levels deep below base, each named with nameLength characters, with a small file in
// each: deeper than the 260 characters that Windows' old calls take, made with the calls that
// take long paths. Returns the deepest folder.
std::filesystem::path makeDeepTree(const std::filesystem::path& base, int levels, int nameLength);

// Whether something exists at a path of any length.
bool existsDeep(const std::filesystem::path& path);

} // namespace vk2l::test
