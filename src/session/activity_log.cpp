#include "session/activity_log.h"

#include "session/log_texts.h"
#include "mods/text_lines.h"
#include "platform/errors/launcher_error.h"
#include "platform/fs/append_file.h"
#include "platform/fs/atomic_file.h"
#include "platform/fs/file_ops.h"
#include "platform/paths/native_path.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

namespace vk2l {

namespace fs = std::filesystem;

namespace {

const char* variable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// Held Shared around each line, so lines of several writers go in side by side; Alone for the
// moment of a trim. A short wait is enough: the trim that keeps a writer out takes milliseconds.
// A writer that cannot have it still appends (a hung holder costs the trim, never the line).
std::optional<FileLock> takeFileLock(const fs::path& file, FileLock::Kind kind, int attempts)
{
    const fs::path lockFile = fs::path(file) += ".lock";
    try {
        for (int attempt = 0; attempt < attempts; ++attempt) {
            if (std::optional<FileLock> lock = FileLock::tryTake(lockFile, kind))
                return lock;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    } catch (const LauncherError&) {
        // No lock file can be made there: the line is still appended, and the file not trimmed.
    }
    return std::nullopt;
}

// Only while every other writer waits for the lock: a line appended between the read and the
// rename would be lost with the old file.
void trim(const fs::path& file)
{
    std::vector<std::string> lines = readTextLines(file);
    if (lines.size() <= ActivityLog::keptLines)
        return;
    AtomicFileWriter writer(file, 0600);
    for (std::size_t i = lines.size() - ActivityLog::keptLines; i < lines.size(); ++i) {
        writer.stream().write(lines[i].data(), lines[i].size());
        writer.stream().write("\n", 1);
    }
    writer.commit();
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

fs::path activityLogFile() { return userStateFolder() / "launch.log"; }

std::string localTimeText()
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

std::string panelText(const LogLine& line)
{
    // "YYYY-MM-DD HH:MM:SS +zzzz": the clock's part.
    const std::string clock = line.time.size() >= 19 ? line.time.substr(11, 8) : line.time;
    return clock + "  " + line.text;
}

std::string fileText(const LogLine& line) { return line.time + " " + line.text; }

void appendLogLine(const fs::path& file, const LogLine& line)
{
    forceDirectories(file.parent_path()).orThrow();
    {
        const std::optional<FileLock> adding = takeFileLock(file, FileLock::Kind::Shared, 1000);
        appendToFile(file, fileText(line) + "\n");
    }
    if (fileSizeOrZero(file) <= ActivityLog::trimSize)
        return;
    // Tried once: while others add lines, a later line of whichever writer finds a quiet moment trims.
    if (const std::optional<FileLock> alone = takeFileLock(file, FileLock::Kind::Alone, 1)) {
        try {
            if (fileSizeOrZero(file) > ActivityLog::trimSize)
                trim(file);
        } catch (const LauncherError&) {
            // The line is in; the file is only longer than it need be (a reader holds it on Windows).
        }
    }
}

ActivityLog::ActivityLog(fs::path file) : file_(std::move(file)) {}

const LogLine& ActivityLog::add(const std::string& text)
{
    lines_.push_back({localTimeText(), logLineOf(text)});
    try {
        appendLogLine(file_, lines_.back());
    } catch (const LauncherError& error) {
        if (!failure_)
            failure_ = std::string("The activity log could not be written: ") + logLineOf(error.what());
    }
    return lines_.back();
}

std::optional<std::string> ActivityLog::takeWriteFailure()
{
    if (!failure_ || failureTold_)
        return std::nullopt;
    failureTold_ = true;
    return failure_;
}

} // namespace vk2l
