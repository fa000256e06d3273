#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace vk2l {

// What the language backup knows of the game it was taken from, kept beside it
// ("language.backup.vk2l"): the game folder, the language code, and the identity of the two
// archives that Backup swapped. Restore, Launch and the start-up check compare the game with it,
// so that a backup is never restored into another game, and a damaged one is never copied.
struct BackupRecord {
    std::filesystem::path gameDir;
    std::string languageCode;
    std::uint64_t languageSize = 0;
    std::string languageDigest; // SHA-256 of the language archive, which the backup is a copy of
    std::uint64_t soundSize = 0;
    std::string soundFingerprint; // slot_contents.h
};

// Nothing when there is no record (a backup made by an earlier version of the launcher has none)
// or it cannot be read.
std::optional<BackupRecord> readBackupRecord(const std::filesystem::path& file);

// Written whole or not at all, and flushed. Raises the write's error.
void writeBackupRecord(const std::filesystem::path& file, const BackupRecord& record);

} // namespace vk2l
