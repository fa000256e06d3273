#pragma once

#include <map>
#include <string>

namespace vk2l::test {

// Every file below a folder (relative names with "/") with its contents, so that two snapshots
// are equal exactly when the folder is byte for byte as it was and holds no other file. A file
// over 16 MiB (the sample game's sparse sound archive) stands for itself by its size and its
// identity instead: every write of the launcher makes a new file, so an unchanged identity is an
// untouched file.
std::map<std::string, std::string> folderSnapshot(const std::string& folder);

} // namespace vk2l::test
