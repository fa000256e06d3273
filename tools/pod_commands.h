#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

namespace vk2l::tool {

// The commands of vk2l-pod. Each writes its report to out and returns the exit status; a
// failure throws LauncherError or CommandFailed, whose text becomes the one-line error.

struct CommandFailed {
    std::string text;
};

int listArchive(const std::filesystem::path& archive, std::ostream& out);
int unpackArchive(const std::filesystem::path& archive, const std::filesystem::path& folder, std::ostream& out,
                  std::ostream& warnings);
int packFolder(const std::filesystem::path& folder, const std::filesystem::path& archive, std::ostream& out);
int verifyArchive(const std::filesystem::path& archive, std::ostream& out);

} // namespace vk2l::tool
