#include "session/activity_log.h"

#include "session/log_texts.h"
#include "mods/text_lines.h"
#include "platform/errors/launcher_error.h"
#include "platform/fs/append_file.h"
#include "platform/fs/atomic_file.h"
#include "platform/fs/file_ops.h"
#include "platform/paths/native_path.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

namespace vk2l {

namespace fs = std::filesystem;

namespace {

// Held around each line, so that no trim comes between; Alone for the moment of a trim. A short
// wait is enough: a holder keeps it for one write (a trim: milliseconds). A writer that cannot
// have it still appends (a hung holder costs the trim, never the line).
std::optional<FileLock> takeFileLock(const fs::path& file, FileLock::Kind kind, int attempts)
{
    const fs::path lockFile = fs::path(file) += ".lock";
    try {
        for (int attempt = 0; attempt < attempts; ++attempt) {
            if (std::optional<FileLock> lock = FileLock::tryTake(lockFile, kind))
                return lock;
            if (attempt < 50)
                std::this_thread::yield();
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    } catch (const LauncherError&) {
        // No lock file can be made there: the line is still appended, and the file not trimmed.
    }
    return std::nullopt;
}

// On POSIX every write in append mode lands whole at the end, so writers add side by side and
// only a trim keeps them out. Wine's append mode is a move to the end and a write: two writers at
// once could put their lines in one place, so there each line is added alone.
#ifdef _WIN32
constexpr FileLock::Kind addingKind = FileLock::Kind::Alone;
#else
constexpr FileLock::Kind addingKind = FileLock::Kind::Shared;
#endif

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

fs::path activityLogFile() { return userStateFolder() / "launch.log"; }

std::string localTimeText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    std::tm utc{};
#ifdef _WIN32
    localtime_s(&local, &now);
    gmtime_s(&utc, &now);
#else
    ::localtime_r(&now, &local);
    ::gmtime_r(&now, &utc);
#endif
    // The offset from UTC worked out from both clocks: Windows' %z gives the zone's long name, and
    // every line must read alike.
    const auto seconds = [](const std::tm& t) {
        const long long year = t.tm_year + 1900LL - (t.tm_mon < 2 ? 1 : 0);
        const long long era = (year >= 0 ? year : year - 399) / 400;
        const long long ofEra = year - era * 400;
        const long long month = t.tm_mon + 1;
        const long long ofYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + t.tm_mday - 1;
        const long long days = era * 146097 + ofEra * 365 + ofEra / 4 - ofEra / 100 + ofYear - 719468;
        return days * 86400 + t.tm_hour * 3600LL + t.tm_min * 60LL + t.tm_sec;
    };
    const long long offset = (seconds(local) - seconds(utc)) / 60;
    const int minutes = static_cast<int>((offset < 0 ? -offset : offset) % (24 * 60));
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d %c%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, offset < 0 ? '-' : '+', minutes / 60,
                  minutes % 60);
    return text;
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
    const auto trimQuietly = [&file] {
        try {
            if (fileSizeOrZero(file) > ActivityLog::trimSize)
                trim(file);
        } catch (const LauncherError&) {
            // The line is in; the file is only longer than it need be (a reader holds it on Windows).
        }
    };
    {
        const std::optional<FileLock> adding = takeFileLock(file, addingKind, 3000);
        appendToFile(file, fileText(line) + "\n");
        if (addingKind == FileLock::Kind::Alone) {
            if (adding)
                trimQuietly();
            return;
        }
    }
    if (fileSizeOrZero(file) <= ActivityLog::trimSize)
        return;
    // Tried once: while others add lines, a later line of whichever writer finds a quiet moment trims.
    if (const std::optional<FileLock> alone = takeFileLock(file, FileLock::Kind::Alone, 1))
        trimQuietly();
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
