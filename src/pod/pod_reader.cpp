#include "pod/tpod.h"

#include "platform/fs/file_ops.h"
#include "pod/byte_window.h"

namespace vk2l {

std::string_view refusalText(PodRefusal refusal)
{
    switch (refusal) {
    case PodRefusal::None:
        return "accepted";
    case PodRefusal::TooShort:
        return "too short to be a POD archive (fewer than 8 bytes)";
    case PodRefusal::NotAnArchive:
        return "not a POD archive: it does not begin with \"POD\"";
    case PodRefusal::Version1:
        return "a POD archive of an unknown version (neither 2 nor 3); only version 3 is read";
    case PodRefusal::Version2:
        return "a version-2 POD archive; only version 3 is read";
    case PodRefusal::HeaderCutShort:
        return "cut short: the file ends inside the 288-byte header";
    case PodRefusal::DirectoryCutShort:
        return "cut short: the directory runs past the end of the file";
    case PodRefusal::ContentCutShort:
        return "cut short: an entry's content runs past the end of the file";
    case PodRefusal::NameCutShort:
        return "cut short: a name runs to the end of the file without an end mark";
    case PodRefusal::NamesTooLong:
        return "damaged: the names add up to more than the name table holds";
    }
    return "refused";
}

bool TPOD::Open(const std::filesystem::path& fileName)
{
    Close();
    version = 0;
    comment.clear();
    entries.clear();
    count = 0;
    refusal_ = PodRefusal::None;

    stream.emplace(FileStream::openRead(fileName));
    open_dir = fileName.parent_path();
    try {
        const std::uint64_t fileSize = stream->size();
        if (fileSize < 8)
            return refuse(PodRefusal::TooShort);
        ReadIdent();
        if (version < 3) {
            if (version == 2)
                return refuse(PodRefusal::Version2);
            // The game takes any file that is not "?..2" or "?..3" for a version-1 archive; a
            // modder is told what the file is, not what the game would think of it.
            unsigned char magic[3];
            stream->seek(0);
            stream->readExact(magic, sizeof magic);
            return refuse(std::string_view(reinterpret_cast<const char*>(magic), 3) == "POD" ? PodRefusal::Version1
                                                                                              : PodRefusal::NotAnArchive);
        }
        if (fileSize < pod::headerSize)
            return refuse(PodRefusal::HeaderCutShort);
        unsigned char header[pod::headerSize];
        stream->seek(0);
        stream->readExact(header, sizeof header);
        ReadComment(header);
        return ReadDirectory(header, fileSize);
    } catch (...) {
        // A read error leaves the object empty, never half-loaded.
        refuse(PodRefusal::None);
        throw;
    }
}

void TPOD::ReadIdent()
{
    unsigned char ident[4];
    stream->seek(pod::identAt);
    stream->readExact(ident, sizeof ident);
    version = pod::versionFromIdent(ident[3]);
}

void TPOD::ReadComment(const unsigned char* header)
{
    comment.assign(reinterpret_cast<const char*>(header + pod::commentAt), pod::commentSize);
}

bool TPOD::ReadDirectory(const unsigned char* header, std::uint64_t fileSize)
{
    const std::uint32_t entryCount = pod::readWord(header + pod::countAt);
    const std::uint64_t directory = pod::readWord(header + pod::directoryOffsetAt);
    // The name table directly follows the directory. Worked out in 64 bits, so that a count or
    // offset made to wrap around 32 bits cannot slip past the size check.
    const std::uint64_t nameTable = directory + std::uint64_t{pod::recordSize} * entryCount;
    if (nameTable > fileSize)
        return refuse(PodRefusal::DirectoryCutShort);

    // A name may be shared by several entries, but all of them together may not hold more
    // bytes than the table has: otherwise a small file could make us build gigabytes of names.
    std::uint64_t nameBudget = fileSize - nameTable;
    ByteWindow records(*stream, fileSize);
    ByteWindow names(*stream, fileSize);
    entries.resize(entryCount);
    for (std::uint32_t i = 0; i < entryCount; ++i) {
        unsigned char record[pod::recordSize];
        records.copy(directory + std::uint64_t{pod::recordSize} * i, record, sizeof record);
        pod_directory2& entry = entries[i];
        entry.name_offset = pod::readWord(record);
        entry.size = pod::readWord(record + 4);
        entry.offset = pod::readWord(record + 8);
        if (std::uint64_t{entry.offset} + entry.size > fileSize)
            return refuse(PodRefusal::ContentCutShort);
        std::string name;
        switch (names.readName(nameTable + entry.name_offset, nameBudget, name)) {
        case ByteWindow::NameEnd::Found:
            break;
        case ByteWindow::NameEnd::EndOfFile:
            return refuse(PodRefusal::NameCutShort);
        case ByteWindow::NameEnd::TooLong:
            return refuse(PodRefusal::NamesTooLong);
        }
        nameBudget -= name.size();
        entry.name = LauncherPath(std::move(name));
    }
    count = entryCount;
    return true;
}

bool TPOD::refuse(PodRefusal refusal)
{
    refusal_ = refusal;
    entries.clear();
    entries.shrink_to_fit();
    count = 0;
    stream.reset();
    return false;
}

void TPOD::Close() { stream.reset(); }

} // namespace vk2l
