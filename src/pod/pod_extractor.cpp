#include "pod/tpod.h"

#include "platform/file_ops.h"
#include "pod/entry_name.h"
#include "pod/extraction_folder.h"

namespace vk2l {

namespace {

// An extraction that could not get into its folder must not write into whatever folder happens
// to be current instead.
void enter(const std::string& folder) { setCurrentDir(folder).orThrow(); }

} // namespace

void TPOD::writeEntry(ExtractionFolder& folder, const pod_directory2& entry)
{
    if (!stream || !isExtractableName(entry.name))
        return;
    folder.writeFile(entry.name, *stream, entry.offset, entry.size);
}

void TPOD::ExtractEntry(std::int32_t index)
{
    enter(open_dir);
    if (index < 0 || static_cast<std::uint32_t>(index) >= count || !stream
        || !isExtractableName(entries[static_cast<std::size_t>(index)].name))
        return;
    ExtractionFolder folder;
    writeEntry(folder, entries[static_cast<std::size_t>(index)]);
}

void TPOD::ExtractAll()
{
    std::optional<ExtractionFolder> folder;
    for (std::uint32_t i = 0; i < count; ++i) {
        enter(open_dir);
        if (!folder)
            folder.emplace();
        writeEntry(*folder, entries[i]);
    }
}

void TPOD::ExtractAllTo(const std::string& folderName)
{
    if (!directoryExists(folderName))
        createDir(folderName).orThrow();
    enter(folderName);
    ExtractionFolder folder;
    for (std::uint32_t i = 0; i < count; ++i)
        writeEntry(folder, entries[i]);
}

} // namespace vk2l
