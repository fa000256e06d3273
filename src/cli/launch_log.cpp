/*
 * Fixes the log's path once, at construction, and appends one line per write; only a LauncherError
 * is caught, so other exceptions still reach the caller.
 */
#include "cli/launch_log.h"

#include "cli/terminal_player.h"
#include "platform/errors/launcher_error.h"

#include <iostream>

namespace vk2l::cli {

LaunchLog::LaunchLog() : file_(activityLogFile()) {}

void LaunchLog::write(const std::string& text) const
{
    try {
        appendLogLine(file_, {localTimeText(), oneLine(text)});
    } catch (const LauncherError& error) {
        std::cerr << "The activity log could not be written: " << oneLine(error.what()) << '\n';
    }
}

} // namespace vk2l::cli
