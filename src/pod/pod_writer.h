#pragma once

#include "platform/fs/atomic_file.h"
#include "platform/paths/launcher_path.h"
#include "pod/pod_format.h"

#include <cstdint>
#include <filesystem>
#include <optional>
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

    // Adds, as the first entries, entries whose contents another archive holds already at exactly
    // the offsets they get here (one that starts with the same entries in the same order): their
    // bytes are taken from that archive, shared with it where the file system can (cloneFrom),
    // copied otherwise. Returns the bytes shared.
    struct Entry {
        LauncherPath name;
        std::uint32_t size;
    };
    std::uint64_t addAsIn(FileStream& archive, const std::vector<Entry>& entries, const FileStream::CopyReport& copied = {});
    // Forgets the entries added so far, to write them again (after addAsIn's archive turned out to
    // have changed under it): the archive starts again in a new temporary file, so that nothing
    // taken from that archive can stay behind the new entries.
    void restart();

    // The directory, the name table and the header's offsets, then the rename over the target
    // (lastCheck as AtomicFileWriter::commit runs it). The number of entries added must be the
    // count given at the start.
    void finish(const std::function<void()>& lastCheck = {});

    const std::filesystem::path& targetPath() const { return writer_->targetPath(); }

private:
    void start();

    std::optional<AtomicFileWriter> writer_;
    std::uint32_t expected_;
    std::vector<pod_directory2> entries_;
};

} // namespace vk2l
