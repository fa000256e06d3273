#include "pod/tpod.h"

#include "platform/fs/file_ops.h"
#include "platform/paths/native_path.h"
#include "platform/fs/target_folder.h"
#include "pod/entry_name.h"

namespace vk2l {

void TPOD::writeEntry(TargetFolder& folder, const pod_directory2& entry)
{
    if (!stream || !isExtractableName(entry.name))
        return;
    FileStream out = folder.create(entry.name);
    stream->seek(entry.offset);
    out.copyFrom(*stream, entry.size);
    out.close();
}

void TPOD::extractInto(TargetFolder& folder, Progress& progress)
{
    progress.stage("Unpacking " + pathText(stream ? stream->path().filename() : std::filesystem::path()), count);
    for (std::uint32_t i = 0; i < count; ++i) {
        writeEntry(folder, entries[i]);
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
