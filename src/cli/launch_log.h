#pragma once

#include <filesystem>
#include <string>

namespace vk2l::cli {

// The log of launches in the per-user state folder: $XDG_STATE_HOME/vk2l/launch.log (default
// ~/.local/state/vk2l/launch.log). A player who starts the game from a store client or a
// handheld's game mode sees no terminal; when the game does not come up, this file says why.
// It keeps the last lines only, one per launch.
class LaunchLog {
public:
    static constexpr std::size_t keptLines = 50;

    LaunchLog();

    const std::filesystem::path& file() const { return file_; }

    // One line: the local time, then the text on one line. A log that cannot be written does not
    // stop a launch: the reason goes to stderr instead.
    void write(const std::string& text) const;

private:
    std::filesystem::path file_;
};

// $XDG_STATE_HOME/vk2l, or ~/.local/state/vk2l; on Windows %LOCALAPPDATA%\VK2L.
std::filesystem::path userStateFolder();

} // namespace vk2l::cli
