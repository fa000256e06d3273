#pragma once

#include "launch/launcher_folders.h" // userStateFolder()

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vk2l {

// The one log of what the launcher did, shared by the windows and vk2l-cli of this user:
// userStateFolder()/launch.log. A player who starts the game from a store client or a handheld's
// game mode sees no terminal and no window; when the game does not come up, this file says why.
std::filesystem::path activityLogFile();

// "2027-01-02 20:42:51 +0100": the local time as each line of the file begins with it.
std::string localTimeText();

// One outcome line: when, and what happened, on one line.
struct LogLine {
    std::string time; // localTimeText() when it was added
    std::string text;
};

// The session's outcome lines (what Launch!, Backup, Restore, an install or a removal, a refresh
// or a Cancel did), kept in memory for the window's log panel, each also appended to the file:
// one write per line in append mode, so that two launchers writing at once lose neither line.
// The file keeps at least the last keptLines lines: past trimSize bytes a writer that finds it so
// cuts it back to them, by an atomic rewrite while it holds the file's own lock (launch.log.lock
// beside it) alone. Every writer holds that lock around its line (shared where the system's
// append mode puts each write whole at the end; alone on Windows, whose emulation under Wine does
// not), so no line is added between the trim's read and its rename, and none overwrites another;
// a writer that cannot get it in time still appends.
//
// A file that cannot be written never stops what was done: the line stays in the session's list,
// and writeFailure() says once why the file did not get it.
class ActivityLog {
public:
    static constexpr std::size_t keptLines = 500;
    static constexpr std::uintmax_t trimSize = 256 * 1024;

    explicit ActivityLog(std::filesystem::path file = activityLogFile());

    const std::filesystem::path& file() const { return file_; }
    const std::vector<LogLine>& lines() const { return lines_; }

    // Adds text (its line breaks made spaces) with the time now, and appends it to the file.
    // Returns the line added.
    const LogLine& add(const std::string& text);

    // The first failure to write the file, once: "The activity log could not be written: Cannot
    // write file "<file>". <reason>"; nothing after it was taken, and nothing when every write
    // went through.
    std::optional<std::string> takeWriteFailure();

private:
    std::filesystem::path file_;
    std::vector<LogLine> lines_;
    std::optional<std::string> failure_;
    bool failureTold_ = false;
};

// "20:42:51 Backup made: ..." as a panel shows a line of the session (the day is today's).
std::string panelText(const LogLine& line);
// "2027-01-02 20:42:51 +0100 Backup made: ..." as the file holds it.
std::string fileText(const LogLine& line);

// Appends one line to the log file: what ActivityLog::add does with the file, for a front end
// that keeps no session list (vk2l-cli). Raises the file's error.
void appendLogLine(const std::filesystem::path& file, const LogLine& line);

} // namespace vk2l
