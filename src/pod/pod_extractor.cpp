/*
 * Unpacks entries of an opened archive into a target folder. The public methods choose the folder,
 * either open_dir or one passed in, and writeEntry does the work for a single entry; extractInto
 * calls it in a loop and reports progress. The archive's stream is shared by all entries, so each
 * write seeks first.
 */
#include "pod/tpod.h"

#include "platform/fs/file_ops.h"
#include "platform/paths/native_path.h"
#include "platform/fs/target_folder.h"
#include "pod/entry_name.h"

namespace vk2l {

void TPOD::writeEntry(TargetFolder& folder, const pod_directory2& entry, const FileStream::CopyReport& copied)
{
    // An entry with a refused name is skipped silently, and the rest of the archive is still
    // unpacked.
    if (!stream || !isExtractableName(entry.name))
        return;
    FileStream out = folder.create(entry.name);
    stream->seek(entry.offset);
    out.copyFrom(*stream, entry.size, copied);
    out.close();
}

void TPOD::extractInto(TargetFolder& folder, Progress& progress)
{
    progress.stage("Unpacking " + pathText(stream ? stream->path().filename() : std::filesystem::path()), count);
    // Summed in 64 bits, since entry sizes of up to 32 bits each can together exceed that range.
    std::uint64_t totalBytes = 0;
    for (std::uint32_t i = 0; i < count; ++i)
        totalBytes += entries[i].size;
    std::uint64_t bytesBefore = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        // A large entry moves the count of bytes while it is written.
        writeEntry(folder, entries[i], [&](std::uint64_t bytes) { progress.bytes(bytesBefore + bytes, totalBytes); });
        // Skipped entries count too, so bytesBefore ends at exactly totalBytes.
        bytesBefore += entries[i].size;
        progress.advance(i + 1);
    }
}

void TPOD::ExtractEntry(std::int32_t index)
{
    if (index < 0 || static_cast<std::uint32_t>(index) >= count || !stream)
        return;
    TargetFolder folder(open_dir);
    writeEntry(folder, entries[static_cast<std::size_t>(index)]);
}

void TPOD::ExtractAll(Progress& progress)
{
    if (count == 0 || !stream)
        return;
    TargetFolder folder(open_dir);
    extractInto(folder, progress);
}

void TPOD::ExtractAllTo(const std::filesystem::path& folder, Progress& progress)
{
    if (!directoryExists(folder))
        createDir(folder).orThrow();
    TargetFolder target(resolveCase(folder));
    extractInto(target, progress);
}

} // namespace vk2l
