#include "pod/extraction_folder.h"

#include "platform/file_ops.h"
#include "platform/native_path.h"

namespace vk2l {

// Windows matches names without regard to case itself, and only an administrator can plant a
// link, so the plain path-based operations are enough here.
struct ExtractionFolder::State {};

ExtractionFolder::ExtractionFolder() : state_(std::make_unique<State>()) {}

ExtractionFolder::~ExtractionFolder() = default;

void ExtractionFolder::writeFile(const std::string& name, FileStream& archive, std::uint64_t offset, std::uint64_t size)
{
    const std::string native = nativePath(name);
    const std::string folder = parentOf(native);
    // The ".\" prefix keeps a folder name of one or two letters (EN) from being taken as a drive.
    if (!folder.empty())
        forceDirectories(".\\" + folder).orThrow();
    FileStream out = FileStream::create(native);
    archive.seek(offset);
    out.copyFrom(archive, size);
    out.close();
}

} // namespace vk2l
