#pragma once

#include "platform/fs/file_stream.h"
#include "platform/seams/progress.h"
#include "pod/pod_format.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vk2l {

class TargetFolder;

// Why TPOD.Open turned an archive down.
enum class PodRefusal {
    None,
    TooShort,          // fewer than 8 bytes
    NotAnArchive,      // it does not begin with "POD": some other kind of file
    Version1,          // "POD" and then neither '3' nor '2'
    Version2,
    HeaderCutShort,    // version 3, but fewer than 288 bytes
    DirectoryCutShort, // the directory runs past the end of the file
    ContentCutShort,   // an entry's content runs past the end of the file
    NameCutShort,      // a name starts at the end of the file or runs to it without an end mark
    NamesTooLong,      // the names together are longer than the name table holds
};

// Why, in words a modder understands ("cut short: ...").
std::string_view refusalText(PodRefusal refusal);

// An opened version-3 POD archive with its directory in memory: open, unpack everything, close.
//
// Archives come from mods, so Open trusts nothing in them: every number is checked against the
// file's size before it is used or anything is allocated for it, and an archive that is cut
// short anywhere is refused. Extraction writes only below the folder it was given.
class TPOD {
public:
    TPOD() = default;
    TPOD(const TPOD&) = delete;
    TPOD& operator=(const TPOD&) = delete;

    // Opens the archive and reads its directory. Raises the open error when the file cannot be
    // opened; returns false (no archive held, empty directory) when it is not an acceptable
    // version-3 archive. The archive's own folder becomes open_dir, where ExtractAll writes: a
    // mod's archive is unpacked into the mod's folder it lies in.
    bool Open(const std::filesystem::path& fileName);

    // Writes every entry below open_dir. Entries whose names isExtractableName refuses are skipped.
    void ExtractAll(Progress& progress = noProgress());

    // Creates the folder (one level) when it is missing and writes every entry below it. A folder
    // that can be neither created nor entered raises an error naming it, and nothing is written.
    void ExtractAllTo(const std::filesystem::path& folder, Progress& progress = noProgress());

    // Writes entry index below open_dir, when there is such an entry.
    void ExtractEntry(std::int32_t index);

    // Releases the archive file; the directory stays readable.
    void Close();

    PodRefusal refusal() const { return refusal_; }

    std::optional<FileStream> stream; // the open archive, read-only
    std::uint8_t version = 0;         // 1, 2 or 3 from the fourth byte
    std::filesystem::path open_dir;   // the folder of the archive Open opened
    std::uint32_t count = 0;
    std::string comment;              // the 80-byte comment field as read, zero bytes included
    std::vector<pod_directory2> entries;

private:
    void ReadIdent();
    void ReadComment(const unsigned char* header);
    bool ReadDirectory(const unsigned char* header, std::uint64_t fileSize);
    bool refuse(PodRefusal refusal);
    void writeEntry(TargetFolder& folder, const pod_directory2& entry, const FileStream::CopyReport& copied = {});
    void extractInto(TargetFolder& folder, Progress& progress);

    PodRefusal refusal_ = PodRefusal::None;
};

} // namespace vk2l
