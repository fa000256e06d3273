#include "launch/archive_for_launch.h"

#include "launch/launch_fingerprint.h"
#include "launch/launch_sequence.h"
#include "platform/errors/launcher_error.h"
#include "platform/paths/native_path.h"

namespace vk2l {

ArchiveForLaunch PrepareLaunchArchive(const GamePaths& paths, const std::vector<const ModINFO*>& mods, Progress& progress,
                                      bool rebuild)
{
    Recovery recovered;
    if (!rebuild) {
        GameOutcome kept = startGameAction(paths);
        if (lastLaunchMatches(kept.report, mods)) {
            kept.file = resolveCase(kept.report.slotPaths.sound);
            return {std::move(kept), true};
        }
        recovered = kept.recovery; // the rebuild's own start finds nothing left to finish
    }
    // Only for an archive that will be written: one refused (over the format's limit, or by the
    // game's state) leaves the record of the archive in the slot, and reads no mod's contents.
    std::optional<ModStamps> stamps;
    ArchiveForLaunch built{RebuildGameArchive(paths, mods, progress, [&] {
        forgetLastLaunch(paths.launcherDir);
        stamps = takeModStamps(mods);
        try {
            if (stamps)
                digestFreshFiles(*stamps);
        } catch (const LauncherError&) {
            stamps.reset(); // the rebuild says what cannot be read
        }
    })};
    if (recovered.acted())
        built.outcome.recovery = recovered;
    if (built.outcome.done() && stamps) {
        try {
            recordLaunch(built.outcome.report, mods, *stamps, built.outcome.file);
        } catch (const LauncherError&) {
            forgetLastLaunch(paths.launcherDir); // the next launch rebuilds
        }
    }
    return built;
}

} // namespace vk2l
