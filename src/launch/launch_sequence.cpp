/*
 * Rebuilds the archive under the sound archive's name and finds the game's program. The rebuild
 * first passes its refusals, by state, by write access and by files held open, then hands the work
 * to BuildGameArchive with callbacks that run inside it. Exceptions from the build are turned into
 * a GameOutcome here.
 */
#include "launch/launch_sequence.h"

#include "launch/game_archive.h"
#include "platform/errors/launcher_error.h"
#include "platform/fs/file_ops.h"
#include "platform/paths/native_path.h"

namespace vk2l {

namespace fs = std::filesystem;

GameOutcome RebuildGameArchive(const GamePaths& paths, const std::vector<const ModINFO*>& mods, Progress& progress,
                               const std::function<void()>& beforeWriting, const SlotStartFrom& startFrom)
{
    GameOutcome outcome = startGameAction(paths);
    if (outcome.report.state != GameState::Swapped)
        return refusedByState(std::move(outcome));
    // A copy, because the handlers below move outcome away and still name the target.
    const fs::path target = outcome.report.slotPaths.sound;
    const std::optional<FileIdentity> startedOn = outcome.report.sound.identity;
    if (auto refusal = refuseUnwritable(outcome, {paths.gameDir, target}))
        return std::move(*refusal);
    // The game running from the folder holds its archives: the write could not replace them.
    if (auto refusal = refuseHeld(outcome, {target}))
        return std::move(*refusal);

    // Raises instead of returning, since it runs as a callback within the build. A slot whose
    // identity was not known at the start is refused too, as there is nothing to compare it with.
    const auto stillTheTarget = [&] {
        const SlotContents now = examineSlot(target);
        if (!now.isLanguage() || !startedOn || now.identity != startedOn)
            throwFileError("Cannot write file", target,
                           "It is no longer the language archive it was when the launch began; nothing was written",
                           std::make_error_code(std::errc::device_or_resource_busy));
    };
    try {
        TPOD backup;
        if (!backup.Open(outcome.report.backupFile))
            throwFileError("Cannot open file", outcome.report.backupFile, std::string(refusalText(backup.refusal())),
                           std::make_error_code(std::errc::io_error));
        // Stays empty when the caller gave no startFrom; otherwise it adds the report, which
        // BuildGameArchive does not pass.
        StartFrom fromSlot;
        if (startFrom)
            fromSlot = [&](const std::vector<ArchiveEntry>& entries) { return startFrom(outcome.report, entries); };
        BuildGameArchive(backup, mods, target, progress, stillTheTarget, beforeWriting, fromSlot);
    } catch (const ArchiveTooLarge& tooLarge) {
        outcome.archiveBytes = tooLarge.bytes;
        outcome.largestMods = tooLarge.largest;
        return refused(GameResult::ArchiveTooLarge, std::move(outcome), target);
    } catch (const LauncherError& error) {
        return failedOrHeld(std::move(outcome), error.what(), {target});
    }
    outcome.file = resolveCase(target);
    return outcome;
}

fs::path gameProgram(const fs::path& gameDir)
{
    // The order is the preference: with both programs present, the first is returned.
    for (const char* program : {"morva2.exe", "vk2.exe"}) {
        if (fileExists(gameDir / program))
            return gameDir / program;
    }
    return {};
}

} // namespace vk2l
