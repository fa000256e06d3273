/*
 * Converts a BackupRecord to and from the named text values of a record file. Reading and writing
 * must agree on the kind and on each key, because a key that is not found yields an empty or zero
 * field and not an error.
 */
#include "launch/backup_record.h"

#include "launch/record_file.h"
#include "platform/paths/native_path.h"

#include <charconv>

namespace vk2l {

namespace {

constexpr const char* kind = "VK2L language backup 1";

// Gives 0 for a missing key, for text that does not begin with a digit and for a number too large
// for 64 bits; "12x" gives 12, as the parse stops at the first other character.
std::uint64_t number(const RecordValues& values, const char* key)
{
    const auto found = values.find(key);
    std::uint64_t value = 0;
    if (found != values.end())
        std::from_chars(found->second.data(), found->second.data() + found->second.size(), value);
    return value;
}

std::string text(const RecordValues& values, const char* key)
{
    const auto found = values.find(key);
    return found == values.end() ? std::string() : found->second;
}

} // namespace

// Only a failed read of the whole file gives nothing; a record lacking some keys is still
// returned, with those fields empty or 0.
std::optional<BackupRecord> readBackupRecord(const std::filesystem::path& file)
{
    const std::optional<RecordValues> values = readRecordFile(file, kind);
    if (!values)
        return std::nullopt;
    BackupRecord record;
    record.gameDir = pathFromText(text(*values, "game"));
    record.languageCode = text(*values, "code");
    record.languageSize = number(*values, "language.size");
    record.languageDigest = text(*values, "language.sha256");
    record.soundSize = number(*values, "sound.size");
    record.soundFingerprint = text(*values, "sound.fingerprint");
    return record;
}

void writeBackupRecord(const std::filesystem::path& file, const BackupRecord& record)
{
    writeRecordFile(file, kind,
                    {{"game", pathText(record.gameDir)},
                     {"code", record.languageCode},
                     {"language.size", std::to_string(record.languageSize)},
                     {"language.sha256", record.languageDigest},
                     {"sound.size", std::to_string(record.soundSize)},
                     {"sound.fingerprint", record.soundFingerprint}});
}

} // namespace vk2l
