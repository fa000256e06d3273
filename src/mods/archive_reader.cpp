#include "mods/archive_reader.h"

#include "platform/text/utf8_locale.h"
#include "platform/text/utf8_text.h"

#include <archive.h>
#include <archive_entry.h>

namespace vk2l {

namespace {

constexpr std::size_t readBlockSize = 1 << 18;

ArchiveEntryKind kindOf(archive_entry* entry)
{
    if (archive_entry_hardlink(entry) != nullptr)
        return ArchiveEntryKind::HardLink;
    switch (archive_entry_filetype(entry)) {
    case AE_IFREG: return ArchiveEntryKind::File;
    case AE_IFDIR: return ArchiveEntryKind::Folder;
    case AE_IFLNK: return ArchiveEntryKind::SymbolicLink;
    case AE_IFCHR:
    case AE_IFBLK: return ArchiveEntryKind::Device;
    case AE_IFIFO: return ArchiveEntryKind::Pipe;
    case AE_IFSOCK: return ArchiveEntryKind::Socket;
    default: return ArchiveEntryKind::Other;
    }
}

bool isZip(struct archive* archive) { return (archive_format(archive) & ARCHIVE_FORMAT_BASE_MASK) == ARCHIVE_FORMAT_ZIP; }

#ifdef _WIN32
// A plain tar (ustar, GNU, v7) stores names as bytes in no stated character set. libarchive for
// Windows keeps them as they are but hands out the wide form as if they were Latin-1, which would
// turn an undecodable name into text; only the bytes can be judged. A pax header's path is UTF-8,
// which libarchive has already made the wide form of.
bool namesAreBytes(struct archive* archive)
{
    const int format = archive_format(archive);
    return (format & ARCHIVE_FORMAT_BASE_MASK) == ARCHIVE_FORMAT_TAR && format != ARCHIVE_FORMAT_TAR_PAX_INTERCHANGE;
}
#endif

} // namespace

ArchiveReader::ArchiveReader(const std::filesystem::path& file)
    : owned_(archive_read_new(), archive_read_free), archive_(owned_.get())
{
    if (archive_ == nullptr)
        throw ArchiveReadError("out of memory");
    const Utf8LocaleScope utf8;
    archive_read_support_format_zip(archive_);
    archive_read_support_format_7zip(archive_);
    archive_read_support_format_rar(archive_);
    archive_read_support_format_rar5(archive_);
    archive_read_support_format_tar(archive_);
    archive_read_support_filter_gzip(archive_);
    archive_read_support_filter_bzip2(archive_);
    archive_read_support_filter_xz(archive_);
    archive_read_support_filter_lzma(archive_);
    archive_read_support_filter_zstd(archive_);
#ifdef _WIN32
    file_ = file;
    // libarchive for Windows reads a zip's unflagged names in the thread's code page, a "C" locale
    // turning each byte into the letter of that number: they are asked for as UTF-8 instead, as
    // Info-ZIP and every packer on Linux and macOS write them. A flagged name is UTF-8 anyway.
    if (archive_read_set_format_option(archive_, "zip", "hdrcharset", "UTF-8") != ARCHIVE_OK)
        fail();
    // Windows' paths are UTF-16: the narrow form would go through the code page and lose names.
    if (archive_read_open_filename_w(archive_, file.c_str(), readBlockSize) != ARCHIVE_OK)
#else
    if (archive_read_open_filename(archive_, file.c_str(), readBlockSize) != ARCHIVE_OK)
#endif
        fail();
}

void ArchiveReader::fail() const
{
    const char* text = archive_error_string(archive_);
    throw ArchiveReadError(text != nullptr ? text : "it cannot be read");
}

bool ArchiveReader::next()
{
    // Names are converted as each header is read, to the thread's character set: UTF-8 then,
    // whatever the locale the launcher was started in (a "C" locale turns every accent into a
    // failed conversion and an empty name).
    const Utf8LocaleScope utf8;
    archive_entry* entry = nullptr;
    const int status = archive_read_next_header(archive_, &entry);
    if (status == ARCHIVE_EOF)
        return false;
    // A warning (a name in a character set that cannot be converted, for one) leaves the entry
    // usable; the checks on its name follow.
    if (status < ARCHIVE_WARN)
        fail();
#ifdef _WIN32
    ++entryIndex_;
#endif
    readName(entry);
    entry_.kind = kindOf(entry);
    entry_.size = archive_entry_size_is_set(entry) != 0 && archive_entry_size(entry) >= 0
                    ? std::optional<std::uint64_t>(static_cast<std::uint64_t>(archive_entry_size(entry)))
                    : std::nullopt;
    entry_.encrypted = archive_entry_is_encrypted(entry) != 0;
    return true;
}

void ArchiveReader::readName(archive_entry* entry)
{
    entry_.name.clear();
    entry_.undecodable = false;
    // The wide form is the one every format can give when the name is text: 7z's UTF-16, a zip's
    // flagged UTF-8, a pax header's UTF-8, a plain tar's bytes in the (UTF-8) character set. Not on
    // Windows for a plain tar: there it would be the bytes as Latin-1.
#ifdef _WIN32
    if (!namesAreBytes(archive_))
#endif
        if (const wchar_t* wide = archive_entry_pathname_w(entry))
            entry_.name = utf8FromWide(wide);
    if (!entry_.name.empty())
        return;
#ifdef _WIN32
    // A zip's name that is not UTF-8 came out as nothing: its bytes are judged below as on Linux.
    const std::string zipBytes = isZip(archive_) ? zipNameBytes() : std::string();
    const char* raw = isZip(archive_) ? zipBytes.c_str() : archive_entry_pathname(entry);
#else
    const char* raw = archive_entry_pathname(entry);
#endif
    const std::string_view bytes = raw != nullptr ? std::string_view(raw) : std::string_view();
    if (bytes.empty() || isUtf8(bytes)) {
        entry_.name = bytes;
    } else if (isZip(archive_)) {
        // Zips that Windows' own tools and older packers made carry no UTF-8 flag: their names
        // are in the OEM code page of the machine that made them, 437 in the West.
        entry_.name = utf8FromCodePage437(bytes);
    } else {
        entry_.name = escapedBytes(bytes);
        entry_.undecodable = true;
    }
}

#ifdef _WIN32
std::string ArchiveReader::zipNameBytes()
{
    // The same file read by the same zip reader hands out its entries in the same order; with no
    // character set asked for, a "C" locale keeps an unflagged name's bytes as they are.
    if (bytesReader_ == nullptr || bytesReaderIndex_ >= entryIndex_) {
        bytesReader_ = {archive_read_new(), archive_read_free};
        bytesReaderIndex_ = 0;
        if (bytesReader_ == nullptr)
            throw ArchiveReadError("out of memory");
        archive_read_support_format_zip(bytesReader_.get());
        if (archive_read_open_filename_w(bytesReader_.get(), file_.c_str(), readBlockSize) != ARCHIVE_OK)
            return {};
    }
    archive_entry* entry = nullptr;
    while (bytesReaderIndex_ < entryIndex_) {
        if (archive_read_next_header(bytesReader_.get(), &entry) < ARCHIVE_WARN)
            return {};
        ++bytesReaderIndex_;
    }
    const char* raw = archive_entry_pathname(entry);
    return raw != nullptr ? std::string(raw) : std::string();
}
#endif

bool ArchiveReader::readBlock(const void*& data, std::size_t& size, std::uint64_t& offset)
{
    la_int64_t at = 0;
    const int status = archive_read_data_block(archive_, &data, &size, &at);
    if (status == ARCHIVE_EOF)
        return false;
    // Here a warning means damaged contents: a checksum that does not match, or sizes other than
    // the headers say (zip, rar). The bytes are handed out all the same, but must not become a mod.
    if (status != ARCHIVE_OK)
        fail();
    offset = static_cast<std::uint64_t>(at);
    return true;
}

bool ArchiveReader::isCompressedStream() const
{
    // Filter 0 is the outermost one; a plain file has only the "none" filter.
    return archive_format(archive_) != 0 && (archive_format(archive_) & ARCHIVE_FORMAT_BASE_MASK) == ARCHIVE_FORMAT_TAR
        && archive_filter_count(archive_) > 1;
}

std::uint64_t ArchiveReader::bytesRead() const
{
    const la_int64_t bytes = archive_filter_bytes(archive_, -1);
    return bytes < 0 ? 0 : static_cast<std::uint64_t>(bytes);
}

} // namespace vk2l
