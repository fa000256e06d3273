#pragma once

#include "platform/fs/file_ops.h"
#include "pod/tpod.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace vk2l {

// What a file of the game folder holds, as far as the swap cares: the language archive is a
// version-3 archive that the reader accepts and that has entries (the one the game ships, or one
// a launch rebuilt from it); anything else there is taken for the sound archive, which is not
// such an archive (306,502,071 bytes as the game ships it). Only the header and the directory
// are read, never the whole file.
enum class SlotKind { Missing, LanguageArchive, Other };

struct SlotContents {
    SlotKind kind = SlotKind::Missing;
    std::uint64_t size = 0;
    std::uint32_t entries = 0;             // of a language archive
    PodRefusal refusal = PodRefusal::None; // why the reader refused it (Other)
    std::string unreadable;                // the system's reason when it could not be opened (Other)
    std::optional<FileIdentity> identity;

    bool exists() const { return kind != SlotKind::Missing; }
    bool isLanguage() const { return kind == SlotKind::LanguageArchive; }
};

SlotContents examineSlot(const std::filesystem::path& file);

// The SHA-256 of a whole file in hexadecimal, read piece by piece. Raises the read's error.
std::string fileDigest(const std::filesystem::path& file);

// What tells one sound archive from another without reading 300 MB: the digest of its size, its
// first MiB and its last MiB, in hexadecimal. Raises the read's error.
std::string soundFingerprint(const std::filesystem::path& file);

} // namespace vk2l
