#pragma once

#include "platform/fs/unique_handle.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace vk2l {

// Adds bytes at the end of file (made when missing, with mode on POSIX) in one write of the
// system, in append mode: the system puts every write at the end as it stands then, so lines
// that several processes add at once each arrive whole and none overwrites another. A symbolic
// link in the file's place is refused (a planted link cannot carry the write elsewhere). Raises
// Cannot write file "<file>". <reason>.
void appendToFile(const std::filesystem::path& file, std::string_view bytes, unsigned mode = 0600);

// The size of file in bytes; 0 when it is missing or cannot be read.
std::uintmax_t fileSizeOrZero(const std::filesystem::path& file);

// A lock of the system on lockFile (made when missing, never removed) for the object's life:
// Shared lets other Shared holders in and keeps Alone out; Alone keeps everyone out (flock on
// POSIX, LockFileEx on Windows; released by the system however its holder ends). Writers that
// may all add at once take it Shared; one that must replace the file takes it Alone.
class FileLock {
public:
    enum class Kind { Shared, Alone };
    // Nothing when another holds it in a way that keeps this kind out. Raises Cannot open file
    // "<lockFile>". <reason> when the file cannot be made or opened.
    static std::optional<FileLock> tryTake(const std::filesystem::path& lockFile, Kind kind);

    FileLock(FileLock&&) noexcept = default;
    FileLock& operator=(FileLock&&) noexcept = default;
    ~FileLock();

private:
    explicit FileLock(UniqueHandle file) : file_(std::move(file)) {}
    UniqueHandle file_;
};

} // namespace vk2l
