#pragma once

#include "mods/install_layout.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

struct archive;
struct archive_entry;

namespace vk2l {

// An archive that libarchive cannot read, or not to the end: the reason in its words.
class ArchiveReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A downloaded archive read entry by entry: zip, 7z, rar and tar, plain or compressed with gzip,
// bzip2, xz, lzma or zstd. Only those: libarchive's other readers include some that read files
// named inside the archive (mtree) or start programs to decompress, which a downloaded file must
// never make the launcher do. Every failure raises ArchiveReadError.
class ArchiveReader {
public:
    explicit ArchiveReader(const std::filesystem::path& file);
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;

    struct Entry {
        // As the archive spells it, in UTF-8 whatever the locale and however the archive marks its
        // character set; a name that is no text in any of them is its bytes escaped (\xHH), and
        // undecodable.
        std::string name;
        bool undecodable = false;
        ArchiveEntryKind kind = ArchiveEntryKind::Other;
        std::optional<std::uint64_t> size; // when the header tells it
        bool encrypted = false;
    };

    // Moves to the next entry; false after the last one.
    bool next();
    const Entry& entry() const { return entry_; }

    // The next piece of the current entry's contents at its offset in the file (pieces may leave
    // holes, which are zeros); false at the end of the entry. Contents that fail their checksum
    // fail here, though libarchive calls that only a warning.
    bool readBlock(const void*& data, std::size_t& size, std::uint64_t& offset);

    // Whether every entry is reached only by decompressing all before it (a compressed tar): then
    // a pass over the headers costs as much as unpacking.
    bool isCompressedStream() const;

    // Bytes of the archive file read so far.
    std::uint64_t bytesRead() const;

private:
    [[noreturn]] void fail() const;
    void readName(archive_entry* entry);
#ifdef _WIN32
    std::string zipNameBytes();
#endif

    // Freed also when the constructor fails halfway.
    std::unique_ptr<struct archive, int (*)(struct archive*)> owned_;
    struct archive* archive_;
    Entry entry_;
#ifdef _WIN32
    // A zip's names are read as UTF-8 here, which loses the bytes of a name that is not; those are
    // read again, rarely, from a second reader of the same file that keeps them as they are.
    std::filesystem::path file_;
    std::size_t entryIndex_ = 0; // of the current entry, counted from 1
    std::unique_ptr<struct archive, int (*)(struct archive*)> bytesReader_{nullptr, nullptr};
    std::size_t bytesReaderIndex_ = 0; // entries it has read
#endif
};

} // namespace vk2l
