#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace vk2l {

// The launcher's own small records beside the language backup: a first line that says what the
// file is ("VK2L language backup 1"), then one "key=value" line per value, each value on one line
// as the settings store writes its values (escaped_text.h).
using RecordValues = std::map<std::string, std::string>;

// Nothing when the file is missing, cannot be read, or is not a record of that kind.
std::optional<RecordValues> readRecordFile(const std::filesystem::path& file, const std::string& kind);

// Written beside the file, flushed, and renamed over it (the folder flushed too): a record is
// there whole or not at all. Raises the write's error.
void writeRecordFile(const std::filesystem::path& file, const std::string& kind, const RecordValues& values);

} // namespace vk2l
