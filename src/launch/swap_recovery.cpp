#include "launch/swap_recovery.h"

#include "launch/archive_swap.h"
#include "platform/errors/launcher_error.h"
#include "platform/fs/atomic_file.h"
#include "platform/fs/file_ops.h"
#include "platform/paths/native_path.h"
#include "platform/text/ascii_case.h"

namespace vk2l {

namespace fs = std::filesystem;

// The file-changing steps of the three commands, as each system takes them, and the states a
// stop after any one of them leaves (A is the game's language archive, S the sound archive, B
// the backup, R its record, I the intent; every step after a change is flushed).
//
// Each file is written by the atomic writer (platform/fs/atomic_file.h):
//   Linux:   an unnamed file (O_TMPFILE) written and fsynced, linked as ".<name>.vk2l-<pid>-<n>",
//            renamed over <name>: the old file stays until the one rename replaces it.
//   Windows: ".<name>.vk2l-<pid>-<n>" made (CREATE_NEW), written, FlushFileBuffers, then for a new
//            name MoveFileEx, for an existing one ReplaceFile. ReplaceFile is no single rename: it
//            moves the old file out of the way (Wine by way of an "rf????.tmp" beside it) and then
//            renames the new one to <name>; it fails with ERROR_UNABLE_TO_MOVE_REPLACEMENT when the
//            second half does. Stopped or failed between the two, <name> is free and the complete
//            temporary is left: the state that only Windows reaches.
//   A stop while writing leaves at most a temporary beside an untouched target.
// Renames are MoveFileEx without replacing (Windows) or renameat2 RENAME_NOREPLACE (Linux): one
// step each on both systems. Removals are DeleteFile or unlink.
//
// Backup:  B written (a new name), R written (over an older backup's record: Windows' gap leaves
//          none, which reads as a backup of an earlier version beside the unswapped game, the
//          same as language.pod, and is dropped), I written, A: language.pod -> lang.pod,
//          S: w32??snd.pod -> language.pod, A: lang.pod -> w32??snd.pod, I removed.
// Restore: I written, the three renames the other way, B copied over the rebuilt archive at
//          language.pod (Linux: one rename; Windows: ReplaceFile, whose gap leaves S in its slot,
//          no language.pod, and the temporary), B removed, R removed, I removed.
// Launch:  the rebuilt archive written over w32??snd.pod while language.pod holds S (Windows:
//          ReplaceFile, whose gap leaves S under language.pod and no w32??snd.pod).
//
// What the recovery makes of what a stop left:
//   - two files among the three names (any stop among the renames): brought to the intent's goal
//     by renames alone (arrangeGameArchives);
//   - one file, no language archive (a ReplaceFile cut short): B, checked by its digest, is the
//     untouched archive; it is copied into the free name, and the game is unswapped (the intent
//     of a Restore, or S under its own name) or swapped as before the launch;
//   - every archive in place with I left (a Restore stopped after its renames): the Restore is
//     finished (finishRestore);
//   - a temporary beside an untouched target: nothing to finish; it is a leftover.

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

// The sound archive alone among the three names, beside a backup that can take the language
// archive's place: what a replace of the language archive cut short in its gap leaves.
std::optional<fs::path> loneSoundArchive(const GameReport& report)
{
    if (report.state != GameState::Interrupted && report.state != GameState::Unrecognised)
        return std::nullopt;
    if (report.backup != BackupStatus::Intact || !report.backupOfThisGame)
        return std::nullopt;
    std::optional<fs::path> lone;
    const std::pair<const SlotContents*, const fs::path*> slotPaths[] = {
        {&report.language, &report.slotPaths.language}, {&report.sound, &report.slotPaths.sound}, {&report.parked, &report.slotPaths.parked}};
    for (const auto& [contents, path] : slotPaths) {
        if (!contents->exists())
            continue;
        // A file that could not be read may be the language archive that the game holds.
        if (lone || contents->isLanguage() || !contents->unreadable.empty())
            return std::nullopt;
        lone = *path;
    }
    return lone;
}

// The free name spelled as the cut-short writer spelled it: its temporary ".<name>.vk2l-<pid>-<n>"
// still carries the game's spelling when no intent recorded it.
fs::path spelledAsTheWriter(const GameReport& report, const fs::path& slot)
{
    const std::string wanted = pathText(slot.filename());
    for (const fs::path& leftover : report.leftovers) {
        const std::string name = pathText(leftover.filename());
        if (leftover.parent_path() != slot.parent_path() || !atomic_file_detail::temporaryOwner(name))
            continue;
        const std::string target = name.substr(1, name.rfind(".vk2l-") - 1);
        if (equalsIgnoringCase(target, wanted))
            return slot.parent_path() / pathFromText(target);
    }
    return slot;
}

// The backup copied into a free name of the game folder and checked there.
void copyBackupInto(const GameReport& report, const fs::path& target)
{
    const std::string digest = expectedDigest(report);
    if (report.backupDigest != digest)
        throwFileError("Cannot copy file", report.backupFile, "It is not the language archive it was when it was taken",
                       std::make_error_code(std::errc::io_error));
    copyFile(report.backupFile, target).orThrow();
    if (fileDigest(target) != digest) {
        deleteFile(target);
        throwFileError("Cannot copy file", target, "The copy is not the same as the language backup",
                       std::make_error_code(std::errc::io_error));
    }
    flushFolder(target.parent_path()).orThrow();
}

} // namespace

bool recoverableSwap(const GameReport& report) { return swapPair(report) || loneSoundArchive(report); }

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

    if (const std::optional<fs::path> sound = loneSoundArchive(report)) {
        // A Restore's intent, or the sound archive under its own name, asks for the game
        // unswapped; the sound archive under language.pod is the swapped game a launch was
        // writing into.
        const SwapGoal goal = report.intent ? report.intent->goal
                            : *sound == report.slotPaths.language ? SwapGoal::Swapped
                                                                 : SwapGoal::Unswapped;
        const fs::path& soundTarget = goal == SwapGoal::Swapped ? report.slotPaths.language : report.slotPaths.sound;
        const fs::path& languageTarget = goal == SwapGoal::Swapped ? report.slotPaths.sound : report.slotPaths.language;
        if (*sound != soundTarget) {
            renameFile(*sound, soundTarget).orThrow();
            recovery.namesArranged = true;
            recovery.arrangement = goal;
        }
        copyBackupInto(report, spelledAsTheWriter(report, languageTarget));
        if (goal == SwapGoal::Unswapped) {
            finishRestore(readGameState(paths));
            recovery.restoreFinished = true;
        } else {
            if (report.intent)
                clearSwapIntent(report.intentFile);
            recovery.languageRefilled = true;
        }
        report = readGameState(paths);
    }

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
            recovery.intentCleared = !recovery.namesArranged;
            recovery.arrangement = goal;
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
