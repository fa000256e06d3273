#include "launch/backup_restore.h"

#include "launch/archive_swap.h"
#include "platform/errors/launcher_error.h"
#include "platform/fs/file_ops.h"
#include "platform/paths/native_path.h"

namespace vk2l {

namespace fs = std::filesystem;

namespace {

// The intent recorded, then the three renames. Nothing when the swap is done; otherwise nothing
// was renamed, the intent is cleared again, and the outcome says why.
std::optional<GameOutcome> swapWithIntent(GameOutcome& outcome, const GamePaths& paths, SwapGoal goal)
{
    const fs::path intent = outcome.report.intentFile;
    try {
        const GameSlots& slotPaths = outcome.report.slotPaths;
        writeSwapIntent(intent, {goal, paths.gameDir, paths.languageCode, pathText(slotPaths.language.filename()),
                                 pathText(slotPaths.sound.filename())});
        swapGameArchives(slotPaths);
        return std::nullopt;
    } catch (const LauncherError& error) {
        try {
            clearSwapIntent(intent);
        } catch (const LauncherError&) {
            // the next command finds the intent and the files as they are
        }
        outcome.swapFailed = true;
        return failed(std::move(outcome), error.what());
    }
}

void removeIfThere(const fs::path& file)
{
    if (fileExists(file))
        deleteFile(file).orThrow();
}

} // namespace

GameOutcome Backup(const GamePaths& paths, Progress& progress)
{
    GameOutcome outcome = startGameAction(paths);
    progress.checkpoint();
    const GameReport& report = outcome.report;
    const bool fromUnswapped = report.state == GameState::Unswapped || report.state == GameState::OriginalsBack;
    // A language.pod beside the sound archive that is no language archive: said for what it is.
    const bool notAnArchive = report.state == GameState::Unrecognised && report.language.kind == SlotKind::Other
                           && report.sound.kind == SlotKind::Other && report.language.unreadable.empty();
    if (!fromUnswapped && !notAnArchive)
        return refusedByState(std::move(outcome));
    if (report.language.size > largestLanguageArchive)
        return refused(GameResult::LanguageTooBig, std::move(outcome), report.slotPaths.language);
    if (notAnArchive)
        return refused(GameResult::LanguageNotAnArchive, std::move(outcome), report.slotPaths.language,
                       report.language.refusal == PodRefusal::None ? "an archive without entries"
                                                                   : std::string(refusalText(report.language.refusal)));
    // Launch will replace what becomes the sound archive's name, Restore what is language.pod
    // again: both the file that language.pod is now, in the game folder.
    if (auto refusal = refuseUnwritable(outcome, {paths.gameDir, report.slotPaths.language, paths.launcherDir}))
        return std::move(*refusal);

    const fs::path& backup = report.backupFile;
    try {
        const std::string digest = fileDigest(report.slotPaths.language);
        // (A backup the same as language.pod was dropped by the recovery: one here is of another.)
        if (report.state == GameState::OriginalsBack) {
            outcome.keptAside = freeNameFor(paths.launcherDir, "language.backup.superseded");
            renameFile(backup, outcome.keptAside).orThrow();
        }
        copyFile(report.slotPaths.language, backup).orThrow();
        if (fileDigest(backup) != digest) {
            deleteFile(backup);
            throwFileError("Cannot copy file", backup, "The copy is not the same as language.pod",
                           std::make_error_code(std::errc::io_error));
        }
        writeBackupRecord(report.recordFile, {paths.gameDir, paths.languageCode, report.language.size, digest,
                                              report.sound.size, soundFingerprint(report.slotPaths.sound)});
    } catch (const LauncherError& error) {
        return failed(std::move(outcome), error.what());
    }

    // A swap that fails leaves the game as it stood; the new backup beside it is the same as
    // language.pod, and the next command drops it.
    if (auto failure = swapWithIntent(outcome, paths, SwapGoal::Swapped))
        return std::move(*failure);
    clearSwapIntent(report.intentFile);
    return outcome;
}

GameOutcome Restore(const GamePaths& paths, Progress& progress)
{
    GameOutcome outcome = startGameAction(paths);
    progress.checkpoint();
    const GameReport& report = outcome.report;
    switch (report.state) {
    case GameState::Swapped:
        break;
    case GameState::SwappedWithoutBackup:
        if (auto refusal = refuseUnwritable(outcome, {paths.gameDir}))
            return std::move(*refusal);
        try {
            swapGameArchives(report.slotPaths);
        } catch (const LauncherError& error) {
            outcome.swapFailed = true;
            return failed(std::move(outcome), error.what());
        }
        outcome.restored = RestoreKind::NamesOnly;
        // The launcher's own record says what language.pod is now: a launch's archive is never
        // reported as the game put back.
        if (report.soundSlotIsLaunchArchive) {
            outcome.namesSwappedBack = true;
            return refused(GameResult::LanguageIsLaunchArchive, std::move(outcome), report.slotPaths.language);
        }
        return outcome;
    case GameState::ModdedLanguage:
        // Each archive under its own name, language.pod a launch's: the backup goes over it.
        if (report.backup != BackupStatus::Intact || !report.backupOfThisGame)
            return refusedByState(std::move(outcome));
        if (auto refusal = refuseUnwritable(outcome, {paths.gameDir, report.slotPaths.language, paths.launcherDir}))
            return std::move(*refusal);
        try {
            finishRestore(report);
        } catch (const LauncherError& error) {
            return failed(std::move(outcome), error.what());
        }
        return outcome;
    case GameState::DamagedBackup: {
        // The archive now under the sound archive's name is the untouched one when no launch has
        // rebuilt it since the backup: then the swap back alone restores the game.
        const bool slotHoldsOriginal = report.record && fileDigest(report.slotPaths.sound) == report.record->languageDigest;
        if (!slotHoldsOriginal)
            return refusedByState(std::move(outcome));
        if (auto refusal = refuseUnwritable(outcome, {paths.gameDir, paths.launcherDir}))
            return std::move(*refusal);
        try {
            swapGameArchives(report.slotPaths);
            outcome.keptAside = freeNameFor(paths.launcherDir, "language.backup.damaged");
            renameFile(report.backupFile, outcome.keptAside).orThrow();
            removeIfThere(report.recordFile);
            flushFolder(paths.launcherDir).orThrow();
        } catch (const LauncherError& error) {
            return failed(std::move(outcome), error.what());
        }
        outcome.restored = RestoreKind::DamagedKeptAside;
        return outcome;
    }
    default:
        return refusedByState(std::move(outcome));
    }

    // The archive under the sound archive's name becomes language.pod again and is replaced by
    // the backup's copy: that file and the folders must take the writes.
    if (auto refusal = refuseUnwritable(outcome, {paths.gameDir, report.slotPaths.sound, paths.launcherDir}))
        return std::move(*refusal);
    if (auto failure = swapWithIntent(outcome, paths, SwapGoal::Unswapped))
        return std::move(*failure);
    try {
        finishRestore(readGameState(paths));
    } catch (const LauncherError& error) {
        // The backup is the only untouched language archive: it stays, and the game goes back to
        // the swapped state it was in.
        try {
            swapGameArchives(report.slotPaths);
            clearSwapIntent(report.intentFile);
        } catch (const LauncherError&) {
            // the intent stays: the next command finishes the Restore from what the files are
        }
        return failed(std::move(outcome), error.what());
    }
    return outcome;
}

GameOutcome RestoreMovedGame(const GamePaths& paths, Progress& progress)
{
    const GameReport found = readGameState(paths);
    if (found.state == GameState::MovedGame && found.record) {
        BackupRecord record = *found.record;
        record.gameDir = paths.gameDir;
        record.languageCode = paths.languageCode;
        try {
            writeBackupRecord(found.recordFile, record);
        } catch (const LauncherError& error) {
            GameOutcome outcome;
            outcome.report = found;
            return failed(std::move(outcome), error.what());
        }
    }
    return Restore(paths, progress);
}

} // namespace vk2l
