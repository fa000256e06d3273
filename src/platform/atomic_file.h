#pragma once

#include "platform/file_stream.h"

#include <string>

namespace vk2l {

// Writes a file so that it is never seen half-written: the contents go to a new temporary file in
// the target's folder, which replaces the target in one rename on commit(). Without a commit
// (an error, an exception) the temporary file is removed and the old target stays as it was.
//
// A target or folder that is read-only (its owner may not write it) is refused with the system's
// "Permission denied", as Windows refuses to replace a read-only file.
class AtomicFileWriter {
public:
    // Raises Cannot create file "<target>". <reason>. A new target gets newFileMode (less the
    // umask); a replacement keeps the mode of the file it replaces.
    explicit AtomicFileWriter(const std::string& targetPath, unsigned newFileMode = 0666);
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
    ~AtomicFileWriter();

    FileStream& stream() { return stream_; }
    const std::string& targetPath() const { return target_; } // resolved

    // Flushes the contents to the disk and renames them over the target.
    void commit();

private:
    std::string target_;
    std::string temporary_;
    FileStream stream_;
    bool committed_ = false;
};

} // namespace vk2l
