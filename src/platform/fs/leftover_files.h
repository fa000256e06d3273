#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace vk2l {

// The temporaries of the launcher's own naming that a killed writer leaves behind: the atomic
// writer's ".<target>.vk2l-<process>-<n>", the old target that the Windows build's replace put
// aside (".<target>.vk2l-replaced-<process>-<n>", once the target is back in place), and an
// install's folder ".vk2l-install-<process>-<n>" below the mod folder.
//
// Whether the writer is gone is told by the temporary itself, never by its process number: the
// writer holds it from its creation until it is renamed or removed (flock on POSIX, an open
// handle that shares no access with a new one on Windows), and the system lets go of that when the
// writer ends, however it ends. A number of a process that ended may belong to another one by now,
// and a writer on another machine that shares the folder has a number that means nothing here;
// the hold is true in both cases (where the file system shares locks between machines, as NFS
// and SMB do).
struct LeftoverFile {
    std::filesystem::path path;
    std::uint64_t bytes = 0; // for a folder: the files in it
    bool folder = false;
    bool inUse = false; // its writer holds it still: it is being written, not left over
};

// Whether name is of the launcher's temporary naming (a folder's or a file's), whatever its state.
bool isLauncherTemporaryName(std::string_view name);

// The temporaries in folder (not below it), each with its size and whether its writer holds it.
std::vector<LeftoverFile> findLauncherTemporaries(const std::filesystem::path& folder);

// Removes the temporaries in folder whose writer is gone, each only while this process holds it
// in its writer's place, so that no writer can take it up meanwhile. Returns what went. A file
// that cannot go is passed over: it stays hidden and the next command tries again.
std::vector<LeftoverFile> removeLeftoverTemporaries(const std::filesystem::path& folder);

// What is at path (a file or a folder) with its size, for a list of what was left over.
LeftoverFile leftoverAt(const std::filesystem::path& path);

namespace leftover_detail {
// What each system does: whether a writer holds it, and its removal when none does.
bool heldByWriter(const std::filesystem::path& path, bool folder);
bool removeUnlessHeld(const std::filesystem::path& path, bool folder);
} // namespace leftover_detail

#ifndef _WIN32
// The writer's hold on a temporary it has just made (fd open on it): false when another process
// holds it already (one that takes it for a leftover), which then removes it.
bool holdTemporary(int fd);
#endif

} // namespace vk2l
