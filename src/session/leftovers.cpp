/*
 * Works out which folders may hold temporaries a launcher process left behind, then lists or
 * deletes them. Finding and removing walk the same deduplicated folder list, so both look in the
 * same places, and results come back grouped by folder in that order.
 */
#include "session/leftovers.h"

#include "gamesettings/game_settings.h"
#include "launch/launcher_settings.h"
#include "platform/store/registry_store.h"

namespace vk2l {

namespace fs = std::filesystem;

std::vector<fs::path> leftoverFolders(const LauncherState& state, const fs::path& otherLauncherDir)
{
    std::vector<fs::path> folders;
    // Skips empty paths and keeps the first mention of a folder, so one that serves two roles is
    // not swept, or reported, twice. The comparison is of the path's spelling and does not ask the
    // disk.
    const auto add = [&](const fs::path& folder) {
        if (folder.empty())
            return;
        for (const fs::path& known : folders) {
            if (known == folder)
                return;
        }
        folders.push_back(folder);
    };
    if (!state.GameDir.empty()) {
        add(state.GameDir);
        add(gameSettingsFile(state.GameDir).parent_path());
    }
    add(state.LauncherDir);
    add(otherLauncherDir);
    add(state.ModDir);
#ifndef _WIN32
    add(registryKeyFile(launcherKey()).parent_path());
#endif
    return folders;
}

std::vector<LeftoverFile> findLeftovers(const LauncherState& state, const fs::path& otherLauncherDir)
{
    std::vector<LeftoverFile> found;
    for (const fs::path& folder : leftoverFolders(state, otherLauncherDir)) {
        for (LeftoverFile& file : findLauncherTemporaries(folder))
            found.push_back(std::move(file));
    }
    return found;
}

std::vector<LeftoverFile> removeLeftovers(const LauncherState& state, const fs::path& otherLauncherDir)
{
    std::vector<LeftoverFile> removed;
    for (const fs::path& folder : leftoverFolders(state, otherLauncherDir)) {
        for (LeftoverFile& file : removeLeftoverTemporaries(folder))
            removed.push_back(std::move(file));
    }
    return removed;
}

} // namespace vk2l
