#pragma once

#include "platform/fs/atomic_file.h"
#include "platform/paths/launcher_path.h"
#include "pod/pod_format.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace vk2l {

// Writes a new version-3 archive entry by entry: the header, then each entry's contents in the
// order they are added, then the directory and the name table. The archive goes to a temporary
// file beside the target and replaces it only at finish(); until then, and after any error, the
// old target stays as it was.
class PodWriter {
public:
    // Raises Cannot create file "<target>". <reason>.
    PodWriter(const std::filesystem::path& target, std::uint32_t entryCount);

    // Copies size bytes from source's position as the next entry; copied as FileStream::copyFrom
    // calls it.
    void add(const LauncherPath& name, FileStream& source, std::uint64_t size, const FileStream::CopyReport& copied = {});

    // The directory, the name table and the header's offsets, then the rename over the target
    // (lastCheck as AtomicFileWriter::commit runs it). The number of entries added must be the
    // count given at the start.
    void finish(const std::function<void()>& lastCheck = {});

    const std::filesystem::path& targetPath() const { return writer_.targetPath(); }

private:
    AtomicFileWriter writer_;
    std::uint32_t expected_;
    std::vector<pod_directory2> entries_;
};

} // namespace vk2l
