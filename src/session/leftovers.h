#pragma once

#include "launch/launcher_state.h"
#include "platform/fs/leftover_files.h"

#include <filesystem>
#include <vector>

namespace vk2l {

// The folders the launcher writes into, where a command that was killed may have left its
// temporaries: the game folder and the folder of its settings file, the launcher's folder, the
// mod folder, and the folder of the launcher's settings (on systems that keep them in a file);
// also the launcher's other candidate folder, where a backup may have been written before its
// place was recorded (otherLauncherDir, empty when there is none).
std::vector<std::filesystem::path> leftoverFolders(const LauncherState& state,
                                                   const std::filesystem::path& otherLauncherDir = {});

// The temporaries there, with their sizes and whether a writer holds them still.
std::vector<LeftoverFile> findLeftovers(const LauncherState& state, const std::filesystem::path& otherLauncherDir = {});

// Those whose writer is gone removed. Run under the launcher's lock, which every writer of the
// launcher holds: the hold of each temporary then only guards against writers that do not take
// the lock (another machine sharing a folder, the modders' tool).
std::vector<LeftoverFile> removeLeftovers(const LauncherState& state, const std::filesystem::path& otherLauncherDir = {});

} // namespace vk2l
