#pragma once

#include "launch/game_outcome.h"
#include "mods/mod_info.h"
#include "platform/seams/progress.h"

#include <vector>

namespace vk2l {

struct ArchiveForLaunch {
    GameOutcome outcome;   // Done: file is the archive the game will read
    bool upToDate = false; // the archive in the slot was kept as it was: nothing was written
};

// The game's archive for "Launch!", under the launcher's lock. When the archive in the sound
// archive's slot is the very file the last launch wrote from this backup and these mods, and not
// one of their files has changed since (launch_fingerprint.h), it is kept and nothing is written;
// otherwise, or when rebuild is asked, it is rebuilt (RebuildGameArchive) and the new one
// recorded. A record that cannot be written costs the next launch a rebuild, nothing more.
ArchiveForLaunch PrepareLaunchArchive(const GamePaths& paths, const std::vector<const ModINFO*>& mods, Progress& progress,
                                      bool rebuild = false);

} // namespace vk2l
