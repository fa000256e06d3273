#pragma once

#include "platform/fs/file_ops.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace vk2l {

// What the file system says about a file without reading it: enough to tell that it has not
// changed since it was last looked at. The change time is the one no program can set back (ctime
// on POSIX, ChangeTime on Windows): a file rewritten with its modification time put back still
// shows a new one. Times are nanoseconds since 1970 on every system, whatever their resolution.
struct FileStamp {
    std::uint64_t size = 0;
    std::int64_t modified = 0;
    std::int64_t changed = 0;
    FileIdentity identity;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// Nothing when the file cannot be looked at, or is a folder. Names are matched without regard to
// letter case, as everywhere in the launcher.
std::optional<FileStamp> fileStamp(const std::filesystem::path& path);

// The system's clock in the same nanoseconds, to tell a file changed a moment ago.
std::int64_t stampClockNow();

} // namespace vk2l
