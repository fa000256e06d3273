#pragma once

#include "launch/game_outcome.h"
#include "mods/mod_info.h"
#include "platform/errors/launcher_error.h"
#include "platform/seams/progress.h"
#include "pod/tpod.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace vk2l {

// The game's archive would reach the format's 2 GiB: what it would be, and the ticked mods that
// bring the most (three at most, largest first), for the player to choose from.
class ArchiveTooLarge : public LauncherError {
public:
    ArchiveTooLarge(std::uint64_t bytes, std::vector<ModBytes> largest);
    std::uint64_t bytes;
    std::vector<ModBytes> largest;
};

// Writes the game's new archive at target: the opened language backup's entries with the files
// of the given mods laid over them, in the given order.
//
// The result is byte for byte what unpacking the backup into an empty folder, copying each mod's
// files over it and packing that folder gives, without the copy ever being written:
// - the backup's entries are unpacked in directory order, a later entry replacing an earlier one
//   of the same path; entries that extraction refuses (isExtractableName) are left out;
// - each mod file replaces the file of the same path, whatever its letter case, keeping the
//   spelling of the name (and of each folder on the way) that was there first, as the game's
//   case-insensitive file system does; a later mod's file replaces an earlier one's;
// - the entries come in the builder's order: the top folder's files, then each folder's, folders
//   breadth first, names in case-insensitive order; folders that the builder would not walk
//   (hidden ones, on systems where a leading dot hides a name) are left out with all below them.
//
// The archive is written beside the target and renamed over it when complete: a failure (a mod
// file that cannot be read, an archive that would reach 2 GiB, a lastCheck that raises just
// before the rename) leaves the old target as it was, and so does a stop asked for through
// progress (TaskCancelled), which is looked at during every long copy and once more just before
// the rename. Progress counts entries and, while writing, bytes.
//
// An archive that would reach the format's 2 GiB raises ArchiveTooLarge as soon as its size is
// known from the entries, before anything is written (no temporary is made); beforeWriting runs
// after that check, just before the first write.
//
// startFrom, when given, hears of the entries in the order they will be written, after
// beforeWriting and before anything is written, and may name an archive that holds the first of
// them already, byte for byte at the offsets they get (the one the last launch wrote): those are
// then taken from it, sharing the file system's blocks where it can. Anything that goes wrong there
// (a read error, an archive that changed meanwhile) costs only the sharing: they are written as any
// other.
struct ArchiveEntry {
    LauncherPath name;
    const pod_directory2* fromBackup = nullptr; // the backup's entry...
    std::filesystem::path fromFile;             // ... or else a mod's file
};
struct SameStart {
    FileStream* archive = nullptr;
    std::vector<std::uint32_t> sizes; // of the first entries, as archive holds them
    // Asked once they are taken: false when the archive changed meanwhile. It may close archive.
    std::function<bool()> stillTheSame;
};
using StartFrom = std::function<SameStart(const std::vector<ArchiveEntry>& entries)>;

void BuildGameArchive(TPOD& backup, const std::vector<const ModINFO*>& mods, const std::filesystem::path& target,
                      Progress& progress, const std::function<void()>& lastCheck = {},
                      const std::function<void()>& beforeWriting = {}, const StartFrom& startFrom = {});

} // namespace vk2l
