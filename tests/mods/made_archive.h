#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vk2l::test {

// Downloaded archives as other tools make them, written with libarchive's writer.
// RarStored: RAR 4 with stored files and folders only (libarchive reads RAR but writes none).
enum class MadeFormat { ZipDeflated, ZipStored, SevenZip, Tar, TarGz, TarXz, TarZstd, RarStored };

struct MadeEntry {
    enum class Kind { File, Folder, SymbolicLink, HardLink, CharacterDevice, Pipe };
    std::string name;
    std::string content; // a file's contents; a link's target
    Kind kind = Kind::File;
    // A file this large whose contents are a hole but for content at its start (a sparse entry:
    // tiny in the archive, huge unpacked); 0 for an ordinary file.
    std::uint64_t sparseSize = 0;
};

// Writes the entries, in order, as an archive of that format at file.
void makeArchive(const std::filesystem::path& file, MadeFormat format, const std::vector<MadeEntry>& entries);

// Plain files, each name with its contents.
std::vector<MadeEntry> files(const std::vector<std::pair<std::string, std::string>>& namesAndContents);

} // namespace vk2l::test
