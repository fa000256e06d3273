#include "made_archive.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <memory>

namespace vk2l::test {

namespace {

void check(archive* writer, int status, const std::string& what)
{
    ASSERT_GE(status, ARCHIVE_WARN) << what << ": " << archive_error_string(writer);
}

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
    }
}

} // namespace

void makeArchive(const std::filesystem::path& file, MadeFormat format, const std::vector<MadeEntry>& entries)
{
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
        archive_entry_set_mtime(entry.get(), 1700000000, 0);
        std::string data;
        switch (made.kind) {
        case MadeEntry::Kind::File:
            archive_entry_set_filetype(entry.get(), AE_IFREG);
            data = made.content;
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
        if (!data.empty()) {
            ASSERT_EQ(archive_write_data(writer.get(), data.data(), data.size()), static_cast<la_ssize_t>(data.size()))
                << made.name << ": " << archive_error_string(writer.get());
        }
    }
    check(writer.get(), archive_write_close(writer.get()), "close " + file.string());
}

std::vector<MadeEntry> files(const std::vector<std::pair<std::string, std::string>>& namesAndContents)
{
    std::vector<MadeEntry> entries;
    for (const auto& [name, content] : namesAndContents)
        entries.push_back({name, content});
    return entries;
}

} // namespace vk2l::test
