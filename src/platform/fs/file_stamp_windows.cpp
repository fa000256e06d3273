/*
 * Builds a file's stamp from two queries on one open handle, so that both describe the same file
 * even if its name is given to another meanwhile. The second query is there for ChangeTime, which
 * the first does not return. File times and the clock pass through the same conversion and can be
 * compared.
 */
#include "platform/fs/file_stamp.h"

#include "platform/fs/unique_handle.h"
#include "platform/paths/windows_path.h"

#include <windows.h>

namespace vk2l {

namespace {

// Windows counts 100-nanosecond ticks from 1601.
constexpr std::int64_t ticksFrom1601To1970 = 116'444'736'000'000'000;

// Subtracting comes first because present-day ticks times 100 would overflow 64 bits. Ten million
// ticks past the start of 1970 give 1'000'000'000, one second.
std::int64_t nanoseconds(std::int64_t ticks) { return (ticks - ticksFrom1601To1970) * 100; }

std::int64_t ticksOf(const FILETIME& time)
{
    return static_cast<std::int64_t>((std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime);
}

} // namespace

std::optional<FileStamp> fileStamp(const std::filesystem::path& path)
{
    if (path.empty())
        return std::nullopt;
    // Access to attributes alone is granted even while another program holds the file without
    // sharing it.
    const UniqueHandle handle(CreateFileW(systemPath(path).c_str(), FILE_READ_ATTRIBUTES,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                          FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!handle)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info;
    FILE_BASIC_INFO basic;
    if (GetFileInformationByHandle(handle.get(), &info) == 0
        || GetFileInformationByHandleEx(handle.get(), FileBasicInfo, &basic, sizeof basic) == 0
        || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return std::nullopt;
    return FileStamp{(std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow, nanoseconds(ticksOf(info.ftLastWriteTime)),
                     nanoseconds(basic.ChangeTime.QuadPart),
                     {info.dwVolumeSerialNumber, (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow}};
}

std::int64_t stampClockNow()
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return nanoseconds(ticksOf(now));
}

} // namespace vk2l
