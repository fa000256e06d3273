/*
 * Adds a line to a short log by rewriting it whole: the old lines are read back, the new one is
 * appended, the oldest are dropped, and the rest replaces the file on commit. The path is settled
 * from the environment when the log is constructed. A LauncherError on the way ends as a line on
 * stderr, so the launch goes on.
 */
#include "cli/launch_log.h"

#include "cli/terminal_player.h"
#include "platform/fs/atomic_file.h"
#include "platform/fs/file_ops.h"
#include "platform/errors/launcher_error.h"
#include "platform/paths/native_path.h"
#include "mods/text_lines.h"

#include <cstdlib>
#include <ctime>
#include <deque>
#include <iostream>

namespace vk2l::cli {

namespace fs = std::filesystem;

namespace {

// A variable set to nothing counts as unset, so that the fallbacks apply.
const char* variable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

std::string localTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    ::localtime_r(&now, &local);
#endif
    char text[40];
    return std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %z", &local) != 0 ? text : "";
}

} // namespace

fs::path userStateFolder()
{
#ifdef _WIN32
    // Beside the launcher's other files of this user, as userDataFolder() has them.
    if (const char* local = variable("LOCALAPPDATA"))
        return pathFromText(local) / "VK2L";
#endif
    // XDG: a relative XDG_STATE_HOME is invalid and ignored.
    if (const char* state = variable("XDG_STATE_HOME"); state != nullptr && fs::path(state).is_absolute())
        return pathFromText(state) / "vk2l";
    const char* home = variable("HOME");
    return pathFromText(home != nullptr ? home : ".") / ".local" / "state" / "vk2l";
}

LaunchLog::LaunchLog() : file_(userStateFolder() / "launch.log") {}

void LaunchLog::write(const std::string& text) const
{
    try {
        std::deque<std::string> lines;
        if (fileExists(file_)) {
            for (std::string& line : readTextLines(file_))
                lines.push_back(std::move(line));
        }
        lines.push_back(localTime() + " " + oneLine(text));
        // With 50 lines in the file the new one makes 51, and the oldest goes. The loop also trims
        // a file that has grown longer.
        while (lines.size() > keptLines)
            lines.pop_front();
        // On a first launch the folder may not exist yet, and the writer needs it.
        forceDirectories(file_.parent_path()).orThrow();
        // Readable and writable by its owner alone.
        AtomicFileWriter writer(file_, 0600);
        for (const std::string& line : lines) {
            writer.stream().write(line.data(), line.size());
            writer.stream().write("\n", 1);
        }
        writer.commit();
    } catch (const LauncherError& error) {
        std::cerr << "The launch log could not be written: " << oneLine(error.what()) << '\n';
    }
}

} // namespace vk2l::cli
