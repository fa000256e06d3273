#pragma once

#include "platform/fs/file_stream.h"
#include "platform/fs/unique_handle.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vk2l {

// Writes a file so that it is never seen half-written and never leaves debris: the contents go to
// a new temporary file in the target's folder, which replaces the target in one rename on
// commit(), after which the folder is flushed too, so that the new name survives a power cut.
//
// On Linux the temporary file has no name until it is complete (O_TMPFILE), so a process killed
// in the middle, even with SIGKILL, leaves nothing. Where the file system cannot do that, the
// temporary file is named ".<target>.vk2l-<process>-<n>"; it is removed on SIGINT, SIGTERM and
// SIGHUP (on Windows, on Ctrl+C and when the console closes). Its writer holds it (flock on
// POSIX, an open handle on Windows) from its creation until after its rename, so that the next
// write into that folder, and every command of the launcher, tell one whose writer is gone from
// one still being written (platform/fs/leftover_files.h), on this machine or another sharing the
// folder. Without a commit (an error, an exception) the temporary file goes and the old target
// stays as it was.
//
// The target's name is matched without regard to letter case. A target that is a symbolic link
// is followed: the file it names is replaced, in its own folder, and the link stays. A
// replacement keeps the target's permissions (its attributes on Windows).
//
// A target or folder that is read-only (its owner may not write it) is refused with the system's
// "Permission denied", as Windows refuses to replace a read-only file.
class AtomicFileWriter {
public:
    // Raises Cannot create file "<target>". <reason>. A new target gets newFileMode (less the umask).
    explicit AtomicFileWriter(const std::filesystem::path& target, unsigned newFileMode = 0666);
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
    ~AtomicFileWriter();

    FileStream& stream() { return stream_; }
    const std::filesystem::path& targetPath() const { return target_; } // the file that is replaced

    // Flushes the contents to the disk and renames them over the target. lastCheck, when given,
    // runs once the contents are on the disk, just before the rename: it raises to keep the old
    // target (the new contents are then thrown away), for a target that must still be the file it
    // was when the writing began.
    void commit(const std::function<void()>& lastCheck = {});

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_; // empty while the temporary file has no name
    FileStream stream_;
    bool committed_ = false;
    int cleanupSlot_ = -1; // where a named temporary file is registered for removal on a signal
#ifndef _WIN32
    UniqueHandle claim_; // the temporary file's lock, held across the close up to the rename
#endif
};

namespace atomic_file_detail {
// ".<target name>.vk2l-<process>-<n>"
std::string temporaryName(const std::string& targetName, unsigned long process, unsigned serial);
// The process that made a temporary file of that form; nothing for other names.
std::optional<unsigned long> temporaryOwner(std::string_view name);
// ".<target name>.vk2l-replaced-<process>-<n>": where the Windows build has the system's replace
// put the old target aside (the call would otherwise make a temporary file of its own naming).
std::string replacedName(const std::string& targetName, unsigned long process, unsigned serial);
// The target a file of that form was put aside from ("W32ENSND.POD"); nothing for other names.
std::optional<std::string> replacedTarget(std::string_view name);
} // namespace atomic_file_detail

} // namespace vk2l
