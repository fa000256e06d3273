#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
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

// Flushes a folder's entries (names made, renamed or removed in it) to the disk, so that they
// survive a power cut as the files' contents do.
FileOpResult flushFolder(const std::filesystem::path& folder);

// Whether the launcher may write there, without writing anything: a file it may replace, or a
// folder in which it may make, rename and remove files. A read-only file or folder (its owner may
// not write it, as Windows refuses to replace a read-only file; the atomic writer refuses the
// same) fails with the system's "Permission denied", and so does a folder this user may not
// write. A missing file or folder fails with "No such file or directory".
FileOpResult checkWritable(const std::filesystem::path& path);

// What tells one file from another, whatever name leads to it: device and inode (on Windows the
// volume and the file index). A file renamed keeps it; a file replaced gets a new one. Nothing
// when the file cannot be looked at.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
std::optional<FileIdentity> fileIdentity(const std::filesystem::path& path);

namespace file_ops_detail {
FileOpResult success();
FileOpResult failure(const char* what, const std::filesystem::path& path, std::error_code error);
} // namespace file_ops_detail

} // namespace vk2l
