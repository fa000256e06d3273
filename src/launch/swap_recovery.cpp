#include "launch/swap_recovery.h"

#include "launch/archive_swap.h"
#include "platform/errors/launcher_error.h"
#include "platform/fs/file_ops.h"

namespace vk2l {

namespace fs = std::filesystem;

namespace {

// The two files of an interrupted swap among the three names: one language archive and one
// other file, or nothing when the files are not that.
struct Pair {
    fs::path language;
    fs::path other;
};

std::optional<Pair> swapPair(const GameReport& report)
{
    std::optional<fs::path> language, other;
    int files = 0;
    const std::pair<const SlotContents*, const fs::path*> slotPaths[] = {
        {&report.language, &report.slotPaths.language}, {&report.sound, &report.slotPaths.sound}, {&report.parked, &report.slotPaths.parked}};
    for (const auto& [contents, path] : slotPaths) {
        if (!contents->exists())
            continue;
        ++files;
        (contents->isLanguage() ? language : other) = *path;
    }
    if (files != 2 || !language || !other)
        return std::nullopt;
    return Pair{*language, *other};
}

std::string expectedDigest(const GameReport& report)
{
    return report.record ? report.record->languageDigest : report.backupDigest;
}

} // namespace

void finishRestore(const GameReport& report)
{
    if (report.backup == BackupStatus::Intact) {
        const std::string digest = expectedDigest(report);
        if (fileDigest(report.slotPaths.language) != digest) {
            copyFile(report.backupFile, report.slotPaths.language).orThrow();
            if (fileDigest(report.slotPaths.language) != digest)
                throwFileError("Cannot copy file", report.slotPaths.language, "The copy is not the same as the language backup",
                               std::make_error_code(std::errc::io_error));
        }
        deleteFile(report.backupFile).orThrow();
    }
    if (fileExists(report.recordFile))
        deleteFile(report.recordFile).orThrow();
    flushFolder(report.paths.launcherDir).orThrow();
    clearSwapIntent(report.intentFile);
}

namespace {

// Finishes what the game's state asks for; report is the game as last read.
Recovery recoverFrom(GameReport& report)
{
    Recovery recovery;
    const GamePaths paths = report.paths; // a copy: report is read again below
    if (report.state == GameState::NoGameFolder)
        return recovery;

    if (report.state == GameState::Interrupted) {
        const std::optional<Pair> pair = swapPair(report);
        if (!pair)
            return recovery; // nothing that a swap leaves: the player is told what is where
        const bool backupGood = report.backup == BackupStatus::Intact && report.backupOfThisGame;
        SwapGoal goal = report.intent ? report.intent->goal : backupGood ? SwapGoal::Swapped : SwapGoal::Unswapped;
        // Swapped without a good backup would leave the game with no untouched copy to come back to.
        if (!backupGood)
            goal = SwapGoal::Unswapped;
        const fs::path& target = goal == SwapGoal::Swapped ? report.slotPaths.sound : report.slotPaths.language;
        if (pair->language != target || pair->other != (goal == SwapGoal::Swapped ? report.slotPaths.language : report.slotPaths.sound)) {
            arrangeGameArchives(report.slotPaths, pair->language, pair->other, target);
            recovery.namesArranged = true;
            recovery.arrangement = goal;
        }
        if (report.intent && report.intent->goal == SwapGoal::Unswapped && goal == SwapGoal::Unswapped) {
            finishRestore(readGameState(paths));
            recovery.restoreFinished = true;
        } else if (report.intent) {
            clearSwapIntent(report.intentFile);
        }
        report = readGameState(paths);
    }

    if (report.state == GameState::Swapped && !report.record) {
        // A backup of an earlier version: it is intact and the game is swapped, so it is this
        // game's; from now on it is known as such.
        BackupRecord record;
        record.gameDir = paths.gameDir;
        record.languageCode = paths.languageCode;
        record.languageSize = fileSize(report.backupFile);
        record.languageDigest = report.backupDigest;
        record.soundSize = report.language.size;
        record.soundFingerprint = soundFingerprint(report.slotPaths.language);
        writeBackupRecord(report.recordFile, record);
        recovery.recordWritten = true;
    } else if (report.state == GameState::OriginalsBack && report.languageMatchesBackup) {
        deleteFile(report.backupFile).orThrow();
        if (fileExists(report.recordFile))
            deleteFile(report.recordFile).orThrow();
        flushFolder(paths.launcherDir).orThrow();
        recovery.redundantBackupDropped = true;
    } else if (report.backup == BackupStatus::Missing && fileExists(report.recordFile)) {
        deleteFile(report.recordFile).orThrow();
        recovery.leftoverRecordRemoved = true;
    }
    return recovery;
}

} // namespace

Recovery recoverGame(const GamePaths& paths, GameReport* found)
{
    GameReport report = readGameState(paths);
    const Recovery recovery = recoverFrom(report);
    if (found && !recovery.acted())
        *found = std::move(report);
    return recovery;
}

} // namespace vk2l
