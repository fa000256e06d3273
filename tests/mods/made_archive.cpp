/*
 * Builds the archives that the install tests unpack, from a list of entries. makeArchive is the
 * way in: a RAR is put together byte by byte in memory, and the other formats go through a
 * libarchive writer, which must be given its format, then opened, then fed a header and data for
 * each entry, and closed at the end. Failures are raised as gtest assertions, so a broken archive
 * shows up as a failed test at the place where it was made.
 */
#include "made_archive.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string_view>

namespace vk2l::test {

namespace {

// Passes ARCHIVE_WARN and better, since after a warning libarchive can still go on, and fails on
// ARCHIVE_FAILED and ARCHIVE_FATAL, which are lower. It has to return void, because ASSERT macros
// leave their function with a plain return. That ends this function and not the caller.
void check(archive* writer, int status, const std::string& what)
{
    ASSERT_GE(status, ARCHIVE_WARN) << what << ": " << archive_error_string(writer);
}

// RAR 4, by the format's published rules: a marker, the archive's header, then per entry a header
// and its bytes, stored; every header starts with the low half of its CRC-32.
std::uint32_t crc32(std::string_view bytes)
{
    // The usual CRC-32, lowest bit first: the register starts with all bits set and is inverted at
    // the end. The text "123456789" gives cbf43926.
    std::uint32_t crc = 0xffffffffu;
    for (const char byte : bytes) {
        // Without the cast, a byte of 0x80 or more could be widened as a negative number and flip
        // the upper 24 bits too.
        crc ^= static_cast<unsigned char>(byte);
        // The subtraction gives a mask of all ones when the lowest bit is set and zero otherwise,
        // so the polynomial is mixed in only for a set bit.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Appends the lowest byte first and drops what does not fit: a folder's flags 0x80e0, written as 2
// bytes, become E0 80.
void putLittleEndian(std::string& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// A header from its type on: its size goes in at bytes 3 and 4, its CRC in front.
std::string rarHeader(std::string body)
{
    // The size counts the 2 CRC bytes that go in front. The body must already hold its type, 2
    // bytes of flags and 2 bytes kept free for the size. The archive's header, with a body of 11
    // bytes, gets 13, stored as 0D 00.
    const std::size_t size = body.size() + 2;
    body[3] = static_cast<char>(size & 0xff);
    body[4] = static_cast<char>(size >> 8);
    std::string header;
    // The checksum covers the size, so it can be taken only once the two bytes above are filled
    // in.
    putLittleEndian(header, crc32(body) & 0xffff, 2);
    return header + body;
}

void writeRar(const std::filesystem::path& file, const std::vector<MadeEntry>& entries)
{
    // The length is given because the marker ends in a zero byte, at which a plain literal would
    // be cut off. The headers made from literals below need theirs for the same reason.
    std::string out("Rar!\x1a\x07\x00", 7);
    out += rarHeader(std::string("\x73\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00", 11));
    for (const MadeEntry& made : entries) {
        // Links, devices and pipes have no form here, so asking for one fails the test.
        ASSERT_TRUE(made.kind == MadeEntry::Kind::File || made.kind == MadeEntry::Kind::Folder) << made.name;
        const bool folder = made.kind == MadeEntry::Kind::Folder;
        // A folder is marked by its flags, so the slash of "Green Fields/" is taken off its name.
        const std::string name = folder && made.name.ends_with('/') ? made.name.substr(0, made.name.size() - 1) : made.name;
        const std::string data = folder ? std::string() : made.content;
        std::string body = "\x74";
        putLittleEndian(body, 0x8000 | (folder ? 0x00e0 : 0), 2); // sizes follow; a folder
        // Room only: with 1 byte of type and 2 of flags before it, this is where rarHeader puts
        // the real size.
        putLittleEndian(body, 0, 2);                               // the header's size
        // Stored contents take as much room packed as unpacked, so both sizes are the same.
        putLittleEndian(body, data.size(), 4);                     // packed
        putLittleEndian(body, data.size(), 4);                     // unpacked
        body += '\x03';                                            // made on Unix: the mode below
        // The contents get their whole CRC-32, unlike a header, which keeps half of it.
        putLittleEndian(body, crc32(data), 4);
        putLittleEndian(body, 0x576eb1aa, 4); // 2023-11-14 22:13:20, DOS time
        body += '\x14';                       // version 2.0 unpacks it
        body += '\x30';                       // stored
        putLittleEndian(body, name.size(), 2);
        // A Unix mode in octal, with the file type in front: 04 for a directory, 010 for a regular
        // file.
        putLittleEndian(body, folder ? 040755 : 0100644, 4);
        // The name belongs to the header and is covered by its checksum; the contents follow
        // outside it.
        out += rarHeader(body + name) + data;
    }
    out += rarHeader(std::string("\x7b\x00\x40\x00\x00", 5)); // the end
    std::ofstream stream(file, std::ios::binary);
    stream << out;
    // Closed before the check, because a full disk may show only when the buffered bytes are
    // written out.
    stream.close();
    ASSERT_TRUE(stream) << "write " << file.string();
}

// Must run before the writer is opened. The option for stored files is addressed to the zip
// format, so the format is set first. Restricted pax is plain ustar except where an entry needs
// more, as a sparse file or a size of 2^50 bytes does.
void chooseFormat(archive* writer, MadeFormat format)
{
    switch (format) {
    case MadeFormat::ZipDeflated: archive_write_set_format_zip(writer); break;
    case MadeFormat::ZipStored:
        archive_write_set_format_zip(writer);
        archive_write_set_options(writer, "zip:compression=store");
        break;
    case MadeFormat::SevenZip: archive_write_set_format_7zip(writer); break;
    case MadeFormat::Tar: archive_write_set_format_pax_restricted(writer); break;
    case MadeFormat::TarGz:
        archive_write_set_format_pax_restricted(writer);
        archive_write_add_filter_gzip(writer);
        break;
    case MadeFormat::TarXz:
        archive_write_set_format_pax_restricted(writer);
        archive_write_add_filter_xz(writer);
        break;
    case MadeFormat::TarZstd:
        archive_write_set_format_pax_restricted(writer);
        archive_write_add_filter_zstd(writer);
        break;
    case MadeFormat::RarStored: break; // written by writeRar, not libarchive
    }
}

} // namespace

void makeArchive(const std::filesystem::path& file, MadeFormat format, const std::vector<MadeEntry>& entries)
{
    if (format == MadeFormat::RarStored) {
        writeRar(file, entries);
        return;
    }
    // The deleters are the library's own functions, so the writer and the entries are freed also
    // when an assertion returns early.
    const std::unique_ptr<archive, int (*)(archive*)> writer(archive_write_new(), archive_write_free);
    chooseFormat(writer.get(), format);
#ifdef _WIN32
    check(writer.get(), archive_write_open_filename_w(writer.get(), file.c_str()), "open " + file.string());
#else
    check(writer.get(), archive_write_open_filename(writer.get(), file.c_str()), "open " + file.string());
#endif
    for (const MadeEntry& made : entries) {
        const std::unique_ptr<archive_entry, void (*)(archive_entry*)> entry(archive_entry_new(), archive_entry_free);
#ifdef _WIN32
        // The names are UTF-8; the narrow form would be read in Windows' code page.
        archive_entry_set_pathname_utf8(entry.get(), made.name.c_str());
#else
        archive_entry_set_pathname(entry.get(), made.name.c_str());
#endif
        archive_entry_set_perm(entry.get(), 0644);
        // A fixed time, so that the archive does not depend on when the test runs.
        archive_entry_set_mtime(entry.get(), 1700000000, 0);
        std::string data;
        switch (made.kind) {
        case MadeEntry::Kind::File:
            archive_entry_set_filetype(entry.get(), AE_IFREG);
            data = made.content;
            // The entry claims the large size but declares only its first bytes as data. With
            // "head" and 70000, 4 bytes are written and the other 69996 are a hole.
            if (made.sparseSize != 0) {
                archive_entry_set_size(entry.get(), static_cast<la_int64_t>(made.sparseSize));
                archive_entry_sparse_add_entry(entry.get(), 0, static_cast<la_int64_t>(data.size()));
            } else {
                archive_entry_set_size(entry.get(), static_cast<la_int64_t>(data.size()));
            }
            break;
        case MadeEntry::Kind::Folder:
            archive_entry_set_filetype(entry.get(), AE_IFDIR);
            archive_entry_set_perm(entry.get(), 0755);
            break;
        case MadeEntry::Kind::SymbolicLink:
            archive_entry_set_filetype(entry.get(), AE_IFLNK);
            archive_entry_set_symlink(entry.get(), made.content.c_str());
            break;
        case MadeEntry::Kind::HardLink:
            // A hard link is a regular file with a target. It has no bytes of its own, so its size
            // is 0.
            archive_entry_set_filetype(entry.get(), AE_IFREG);
            archive_entry_set_hardlink(entry.get(), made.content.c_str());
            archive_entry_set_size(entry.get(), 0);
            break;
        case MadeEntry::Kind::CharacterDevice:
            archive_entry_set_filetype(entry.get(), AE_IFCHR);
            archive_entry_set_rdevmajor(entry.get(), 1);
            archive_entry_set_rdevminor(entry.get(), 3);
            break;
        case MadeEntry::Kind::Pipe: archive_entry_set_filetype(entry.get(), AE_IFIFO); break;
        }
        check(writer.get(), archive_write_header(writer.get(), entry.get()), "header " + made.name);
        // Only files fill data. A link's target went into its header above and must not be written
        // again as contents.
        if (!data.empty()) {
            ASSERT_EQ(archive_write_data(writer.get(), data.data(), data.size()), static_cast<la_ssize_t>(data.size()))
                << made.name << ": " << archive_error_string(writer.get());
        }
    }
    // Closing writes what ends the archive, such as a zip's directory, so it can fail although
    // each entry went well. Freeing the writer alone would hide that.
    check(writer.get(), archive_write_close(writer.get()), "close " + file.string());
}

// The remaining fields keep their defaults: an ordinary file that is not sparse.
std::vector<MadeEntry> files(const std::vector<std::pair<std::string, std::string>>& namesAndContents)
{
    std::vector<MadeEntry> entries;
    for (const auto& [name, content] : namesAndContents)
        entries.push_back({name, content});
    return entries;
}

} // namespace vk2l::test
