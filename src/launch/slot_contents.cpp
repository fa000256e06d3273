/*
 * Classifies a file of the game folder by letting TPOD try to open it, and computes SHA-256
 * digests of files, whole or in part. Both digests go through digestRange, which reads in pieces
 * of bounded size, so memory use does not grow with the file.
 */
#include "launch/slot_contents.h"

#include "platform/digest/sha256.h"
#include "platform/errors/launcher_error.h"
#include "platform/fs/file_stream.h"

#include <vector>

namespace vk2l {

namespace {

constexpr std::uint64_t fingerprintPiece = 1 << 20;
constexpr std::size_t readPiece = 256 << 10;

void digestRange(FileStream& file, std::uint64_t from, std::uint64_t count, Sha256& sha)
{
    std::vector<char> buffer(readPiece);
    file.seek(from);
    while (count > 0) {
        const std::size_t piece = count < buffer.size() ? static_cast<std::size_t>(count) : buffer.size();
        file.readExact(buffer.data(), piece);
        sha.update(buffer.data(), piece);
        count -= piece;
    }
}

} // namespace

SlotContents examineSlot(const std::filesystem::path& file)
{
    SlotContents contents;
    if (!fileExists(file))
        return contents;
    // Set before the archive is opened, so a file that is refused, has no entries or raises an
    // error stays Other.
    contents.kind = SlotKind::Other;
    contents.identity = fileIdentity(file);
    TPOD pod;
    try {
        const bool accepted = pod.Open(file);
        contents.size = pod.stream ? pod.stream->size() : fileSize(file);
        contents.refusal = pod.refusal();
        contents.entries = pod.count;
        if (accepted && pod.count > 0)
            contents.kind = SlotKind::LanguageArchive;
    } catch (const LauncherError& error) {
        contents.unreadable = systemErrorText(error.cause());
    }
    return contents;
}

std::string fileDigest(const std::filesystem::path& file)
{
    FileStream stream = FileStream::openRead(file);
    Sha256 sha;
    digestRange(stream, 0, stream.size(), sha);
    return hexDigest(sha.finish());
}

std::string soundFingerprint(const std::filesystem::path& file)
{
    FileStream stream = FileStream::openRead(file);
    const std::uint64_t size = stream.size();
    Sha256 sha;
    // The size goes in first, so two files with the same ends but different lengths get different
    // fingerprints.
    sha.update(std::to_string(size) + "\n");
    const std::uint64_t head = size < fingerprintPiece ? size : fingerprintPiece;
    digestRange(stream, 0, head, sha);
    // The tail never starts before the head ends, so no byte is digested twice. At 1.5 MiB the
    // tail would start at 0.5 MiB and is moved up to 1 MiB; at 1 MiB or less it is empty.
    const std::uint64_t tailStart = size > fingerprintPiece ? size - fingerprintPiece : 0;
    digestRange(stream, tailStart < head ? head : tailStart, size - (tailStart < head ? head : tailStart), sha);
    return hexDigest(sha.finish());
}

} // namespace vk2l
