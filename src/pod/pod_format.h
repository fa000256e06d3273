#pragma once

#include "platform/paths/launcher_path.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vk2l {

// One directory record in memory, shared by the reader and the builder.
struct pod_directory2 {
    std::uint32_t name_offset = 0; // from the start of the name table
    std::uint32_t size = 0;        // bytes of content
    std::uint32_t offset = 0;      // absolute position of the content in the archive
    LauncherPath name;             // relative path, backslash-separated
};

// The layout of a version-3 archive, as the game reads it:
//   header (288 bytes) | contents, one after the other | directory (20 bytes per entry) |
//   name table (each name followed by one zero byte) up to the end of the file.
namespace pod {

inline constexpr std::size_t headerSize = 288;
inline constexpr std::size_t recordSize = 20;
inline constexpr std::size_t commentSize = 80;

// Byte positions in the header.
inline constexpr std::size_t identAt = 0;
inline constexpr std::size_t identCheckAt = 4;
inline constexpr std::size_t commentAt = 8;
inline constexpr std::size_t countAt = 88;
inline constexpr std::size_t word92At = 92;
inline constexpr std::size_t word96At = 96;
inline constexpr std::size_t word100At = 100;
inline constexpr std::size_t zeroWordsAt = 104;
inline constexpr std::size_t zeroWordsCount = 40;
inline constexpr std::size_t directoryOffsetAt = 264;
inline constexpr std::size_t word268At = 268;
inline constexpr std::size_t nameTableSizeAt = 272;
inline constexpr std::size_t word276At = 276;
inline constexpr std::size_t word280At = 280;
inline constexpr std::size_t word284At = 284;

// The fixed words the game expects. Only the fourth ident byte is ever looked at when reading;
// the builder writes every one of them exactly so.
inline constexpr std::string_view ident = "POD3";
inline constexpr std::uint32_t identCheckWord = 0x4EDE8E84;
inline constexpr std::uint32_t word92 = 4;
inline constexpr std::uint32_t word96 = 1000;
inline constexpr std::uint32_t word100 = 1000;
inline constexpr std::uint32_t word268 = 0x7407D8C7;
inline constexpr std::uint32_t word276 = 0;
inline constexpr std::uint32_t word280 = 0xFFFFFFFF;
inline constexpr std::uint32_t word284 = 0xDBB72856;

// Placeholders the builder writes before the real values are known. Their distinct patterns
// make a build that stopped halfway recognisable in a hex dump.
inline constexpr std::uint32_t directoryOffsetPlaceholder = 0x42424242;
inline constexpr std::uint32_t nameTableSizePlaceholder = 0x52525252;
inline constexpr std::uint32_t nameOffsetPlaceholder = 0xFFFFFFFF;

// The game positions itself with signed 32-bit offsets, so nothing it seeks to may reach 2 GiB.
inline constexpr std::uint64_t sizeLimit = std::uint64_t{1} << 31;

// The creator text this launcher signs its archives with: 56 characters, the rest of the
// 80-byte comment field stays zero.
inline constexpr std::string_view creatorText = "Velkaranth 2 MOD Launcher v1.12 - POD3 archive builder..";
static_assert(creatorText.size() == 56);

// A name ends at a zero byte; archives from other tools may end them with a carriage return.
inline constexpr char nameEnd = '\0';
inline constexpr char alternateNameEnd = '\r';

inline std::uint32_t readWord(const unsigned char* bytes)
{
    return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16
         | std::uint32_t{bytes[3]} << 24;
}

inline void writeWord(unsigned char* bytes, std::uint32_t value)
{
    bytes[0] = static_cast<unsigned char>(value);
    bytes[1] = static_cast<unsigned char>(value >> 8);
    bytes[2] = static_cast<unsigned char>(value >> 16);
    bytes[3] = static_cast<unsigned char>(value >> 24);
}

// The version from the fourth byte of the file: '3' and '2' name themselves, anything else is 1.
constexpr std::uint8_t versionFromIdent(unsigned char fourthByte)
{
    return fourthByte == '3' ? 3 : fourthByte == '2' ? 2 : 1;
}

} // namespace pod

} // namespace vk2l
