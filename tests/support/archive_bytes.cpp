/*
 * Builds a whole archive in memory as one string: a header, the contents back to back, the
 * directory records, then the name table. Two header words are first written as zero and patched
 * with putWord once their values are known. recordAt and nameTableAt navigate by reading header
 * words back, so their fixed positions must move together with the layout in archiveBytes.
 */
#include "support/archive_bytes.h"

namespace vk2l::test {

namespace {

void appendWord(std::string& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((value >> shift) & 0xFF);
}

} // namespace

std::uint32_t wordAt(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    // Goes from the highest byte down, so the bytes 01 02 00 00 give 0x201.
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
    return value;
}

void putWord(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i)
        bytes.at(at + i) = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A record is five words, hence 20 bytes: with the directory at 1000, record 2 begins at 1040.
std::size_t recordAt(const std::string& bytes, std::size_t i) { return wordAt(bytes, 264) + 20 * i; }

std::size_t nameTableAt(const std::string& bytes) { return wordAt(bytes, 264) + 20 * std::size_t{wordAt(bytes, 88)}; }

std::string archiveBytes(const std::vector<ArchiveEntry>& entries, const std::string& comment)
{
    std::string bytes = "POD3";
    appendWord(bytes, 0x4EDE8E84);
    // Cut or padded to exactly 80 bytes, which puts the entry count at 4 + 4 + 80 = 88, where
    // nameTableAt reads it.
    std::string field = comment.substr(0, 80);
    field.resize(80, '\0');
    bytes += field;
    appendWord(bytes, static_cast<std::uint32_t>(entries.size()));
    appendWord(bytes, 4);
    appendWord(bytes, 1000);
    appendWord(bytes, 1000);
    bytes.append(160, '\0');
    const std::size_t directoryWord = bytes.size();
    appendWord(bytes, 0); // directory offset, below
    appendWord(bytes, 0x7407D8C7);
    const std::size_t nameTableSizeWord = bytes.size();
    appendWord(bytes, 0); // name-table size, below
    appendWord(bytes, 0);
    appendWord(bytes, 0xFFFFFFFF);
    appendWord(bytes, 0xDBB72856);

    std::vector<std::uint32_t> offsets;
    for (const ArchiveEntry& entry : entries) {
        offsets.push_back(static_cast<std::uint32_t>(bytes.size()));
        bytes += entry.content;
    }
    putWord(bytes, directoryWord, static_cast<std::uint32_t>(bytes.size()));
    std::uint32_t nameOffset = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        appendWord(bytes, nameOffset);
        appendWord(bytes, static_cast<std::uint32_t>(entries[i].content.size()));
        appendWord(bytes, offsets[i]);
        appendWord(bytes, 0);
        appendWord(bytes, 0);
        // The extra 1 is the name's closing zero: names of 5 and 3 characters start at 0 and 6,
        // and the table size becomes 10.
        nameOffset += static_cast<std::uint32_t>(entries[i].name.size() + 1);
    }
    for (const ArchiveEntry& entry : entries) {
        bytes += entry.name;
        bytes += '\0';
    }
    putWord(bytes, nameTableSizeWord, nameOffset);
    return bytes;
}

} // namespace vk2l::test
