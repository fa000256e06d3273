#pragma once

#include <cstdint>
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

// All paths are launcher paths: backslashes allowed, matched without regard to case.

bool fileExists(const std::string& path);      // an existing file; a folder does not count
bool directoryExists(const std::string& path); // an existing folder
std::uint64_t fileSize(const std::string& path); // raises Cannot open file "<path>". <reason>
std::string readWholeFile(const std::string& path); // for small files; raises as FileStream does

// Copies source over target, replacing it. The copy is written beside the target and renamed
// into place when complete, so a failed copy leaves the old target as it was.
FileOpResult copyFile(const std::string& source, const std::string& target);
// Fails when the source is missing or when a file of the new name exists in any letter case.
FileOpResult renameFile(const std::string& from, const std::string& to);
FileOpResult deleteFile(const std::string& path); // one file, never a folder
FileOpResult createDir(const std::string& path);  // one level
FileOpResult forceDirectories(const std::string& path); // every missing level; fine when it exists

std::string getCurrentDir();
FileOpResult setCurrentDir(const std::string& path);

} // namespace vk2l
