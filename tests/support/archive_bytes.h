#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vk2l::test {

struct ArchiveEntry {
    std::string name;
    std::string content;
};

// The bytes of a version-3 archive laid out as the game reads it, written here word by word
// without the launcher's own code, so that tests compare the builder with an independent model.
std::string archiveBytes(const std::vector<ArchiveEntry>& entries, const std::string& comment);

// Little-endian words inside such bytes.
std::uint32_t wordAt(const std::string& bytes, std::size_t at);
void putWord(std::string& bytes, std::size_t at, std::uint32_t value);

// Where the directory record of entry i begins, and where the name table begins.
std::size_t recordAt(const std::string& bytes, std::size_t i);
std::size_t nameTableAt(const std::string& bytes);

// The text the launcher signs its archives with.
inline const std::string launcherComment = "Velkaranth 2 MOD Launcher v1.12 - POD3 archive builder..";

} // namespace vk2l::test
