#include "platform/fs/file_stamp.h"

#include "platform/paths/native_path.h"

#include <cerrno>
#include <sys/stat.h>
#include <time.h>

namespace vk2l {

namespace {

std::int64_t nanoseconds(const timespec& time) { return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec; }

} // namespace

std::optional<FileStamp> fileStamp(const std::filesystem::path& path)
{
    struct stat info;
    if (path.empty())
        return std::nullopt;
    // Taken of every mod file at every launch: the name as spelled first, one look for most.
    if (::stat(path.c_str(), &info) != 0 && (errno != ENOENT || ::stat(resolveCase(path).c_str(), &info) != 0))
        return std::nullopt;
    if (S_ISDIR(info.st_mode))
        return std::nullopt;
    return FileStamp{static_cast<std::uint64_t>(info.st_size), nanoseconds(info.st_mtim), nanoseconds(info.st_ctim),
                     {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)}};
}

std::int64_t stampClockNow()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return nanoseconds(now);
}

} // namespace vk2l
