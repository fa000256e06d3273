#include "launch/archive_for_launch.h"

#include "launch/launch_fingerprint.h"
#include "launch/launch_sequence.h"
#include "launch/slot_start.h"
#include "platform/errors/launcher_error.h"
#include "platform/paths/native_path.h"

namespace vk2l {

ArchiveForLaunch PrepareLaunchArchive(const GamePaths& paths, const std::vector<const ModINFO*>& mods, Progress& progress,
                                      bool rebuild)
{
    Recovery recovered;
    std::optional<RecordValues> last;
    if (!rebuild) {
        GameOutcome kept = startGameAction(paths);
        if (lastLaunchMatches(kept.report, mods)) {
            kept.file = resolveCase(kept.report.slotPaths.sound);
            return {std::move(kept), true};
        }
        recovered = kept.recovery; // the rebuild's own start finds nothing left to finish
        // Read before it is forgotten: the archive it describes may still give the new one its
        // first entries. A rebuild asked for writes everything afresh.
        last = readLastLaunch(paths.launcherDir);
    }
    // Only for an archive that will be written: one refused (over the format's limit, or by the
    // game's state) leaves the record of the archive in the slot, and reads no mod's contents.
    std::optional<ModStamps> stamps;
    const auto beforeWriting = [&] {
        forgetLastLaunch(paths.launcherDir);
        stamps = takeModStamps(mods);
        try {
            if (stamps)
                digestFreshFiles(*stamps);
        } catch (const LauncherError&) {
            stamps.reset(); // the rebuild says what cannot be read
        }
    };
    std::vector<std::string> sources;
    std::optional<FileStream> slotArchive;
    // Asked after beforeWriting, with the stamps it took.
    const auto startFrom = [&](const GameReport& report, const std::vector<ArchiveEntry>& entries) -> SameStart {
        if (!stamps)
            return {};
        sources = entrySources(entries, *stamps);
        return last ? sameStartInSlot(*last, report, entries, sources, slotArchive) : SameStart{};
    };
    ArchiveForLaunch built{RebuildGameArchive(paths, mods, progress, beforeWriting, startFrom)};
    if (recovered.acted())
        built.outcome.recovery = recovered;
    if (built.outcome.done() && stamps) {
        try {
            recordLaunch(built.outcome.report, mods, *stamps, built.outcome.file, sources);
        } catch (const LauncherError&) {
            forgetLastLaunch(paths.launcherDir); // the next launch rebuilds
        }
    }
    return built;
}

} // namespace vk2l
