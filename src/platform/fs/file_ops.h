#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

namespace vk2l {

// The outcome of a file operation that the launcher may look at or pass over, as the Windows
// calls it stands in for return a flag. A failure keeps the system's reason and the path, and
// orThrow() raises it as the launcher's error.
struct FileOpResult {
    std::error_code error;
    std::string message; // Cannot rename file "<path>". <reason>; empty on success

    explicit operator bool() const noexcept { return !error; }
    void orThrow() const;
};

// Names of existing files and folders are matched without regard to letter case (resolveCase).

bool fileExists(const std::filesystem::path& path);      // an existing file; a folder does not count
bool directoryExists(const std::filesystem::path& path); // an existing folder
std::uint64_t fileSize(const std::filesystem::path& path); // raises Cannot open file "<path>". <reason>
std::string readWholeFile(const std::filesystem::path& path); // for small files; raises as FileStream does

// Copies source over target, replacing it. The copy is written beside the target and renamed
// into place when complete and flushed to the disk, so a failed copy leaves the old target as it
// was and a finished one survives a power cut.
FileOpResult copyFile(const std::filesystem::path& source, const std::filesystem::path& target);
// Fails when the source is missing or when a file of the new name exists in any letter case.
FileOpResult renameFile(const std::filesystem::path& from, const std::filesystem::path& to);
FileOpResult deleteFile(const std::filesystem::path& path); // one file, never a folder
FileOpResult createDir(const std::filesystem::path& path);  // one level
FileOpResult forceDirectories(const std::filesystem::path& path); // every missing level; fine when it exists

std::filesystem::path getCurrentDir();
FileOpResult setCurrentDir(const std::filesystem::path& path);

namespace file_ops_detail {
FileOpResult success();
FileOpResult failure(const char* what, const std::filesystem::path& path, std::error_code error);
} // namespace file_ops_detail

} // namespace vk2l
