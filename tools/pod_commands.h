#pragma once

#include <iosfwd>
#include <string>

namespace vk2l::tool {

// The commands of vk2l-pod. Each writes its report to out and returns the exit status; a
// failure throws LauncherError or CommandFailed, whose text becomes the one-line error.

struct CommandFailed {
    std::string text;
};

int listArchive(const std::string& archive, std::ostream& out);
int unpackArchive(const std::string& archive, const std::string& folder, std::ostream& out, std::ostream& warnings);
int packFolder(const std::string& folder, const std::string& archive, std::ostream& out);
int verifyArchive(const std::string& archive, std::ostream& out);

} // namespace vk2l::tool
