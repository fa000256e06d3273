#pragma once

#include "session/activity_log.h"

#include <filesystem>
#include <string>

namespace vk2l::cli {

// vk2l-cli's lines in the activity log the windows write too (session/activity_log.h:
// userStateFolder()/launch.log): what launch, backup, restore, install and remove did.
class LaunchLog {
public:
    LaunchLog();

    const std::filesystem::path& file() const { return file_; }

    // One line: the local time, then the text on one line. A log that cannot be written does not
    // stop the command: the reason goes to stderr instead.
    void write(const std::string& text) const;

private:
    std::filesystem::path file_;
};

} // namespace vk2l::cli
