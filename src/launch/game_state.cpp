#include "launch/game_state.h"

#include "launch/launch_fingerprint.h"
#include "platform/errors/launcher_error.h"
#include "platform/fs/atomic_file.h"
#include "platform/fs/folder_listing.h"
#include "platform/paths/native_path.h"
#include "platform/text/ascii_case.h"

namespace vk2l {

namespace fs = std::filesystem;

const char* gameStateName(GameState state)
{
    switch (state) {
    case GameState::NoGameFolder: return "no-game-folder";
    case GameState::Unswapped: return "unswapped";
    case GameState::Swapped: return "swapped";
    case GameState::SwappedWithoutBackup: return "swapped-without-backup";
    case GameState::OriginalsBack: return "originals-back";
    case GameState::ForeignBackup: return "backup-of-another-game";
    case GameState::MovedGame: return "backup-of-moved-game";
    case GameState::ModdedLanguage: return "modded-language";
    case GameState::GameFolderGone: return "game-folder-gone";
    case GameState::DamagedBackup: return "damaged-backup";
    case GameState::Interrupted: return "interrupted";
    case GameState::Unrecognised: return "unrecognised";
    }
    return "unrecognised";
}

namespace {

std::string digestOrNothing(const fs::path& file)
{
    try {
        return fileDigest(file);
    } catch (const LauncherError&) {
        return {};
    }
}

void examineBackup(GameReport& report)
{
    if (!fileExists(report.backupFile))
        return;
    const SlotContents backup = examineSlot(report.backupFile);
    report.backupDigest = digestOrNothing(report.backupFile);
    report.backup = BackupStatus::Intact;
    if (!backup.isLanguage()) {
        report.backup = BackupStatus::Damaged;
        report.backupProblem = !backup.unreadable.empty()  ? backup.unreadable
                             : backup.refusal == PodRefusal::None ? std::string("an archive without entries")
                                                                  : std::string(refusalText(backup.refusal));
    } else if (report.record && report.record->languageDigest != report.backupDigest) {
        report.backup = BackupStatus::Damaged;
        report.backupProblem = "its contents are not the ones recorded when it was taken";
    }
}

void findLeftovers(GameReport& report)
{
    for (const fs::path& folder : {report.paths.gameDir, report.paths.launcherDir}) {
        std::error_code unlisted;
        for (const FolderEntry& entry : listFolder(folder, ListDetail::Kinds, unlisted)) {
            const bool temporary = atomic_file_detail::temporaryOwner(entry.name).has_value();
            const bool launcherOwn = folder == report.paths.launcherDir
                                  && (entry.name == "newpod" || entry.name.starts_with("language.backup.damaged")
                                      || entry.name.starts_with("language.backup.superseded"));
            if (temporary || launcherOwn)
                report.leftovers.push_back(folder / pathFromText(entry.name));
        }
    }
}

// The name as the folder spells it where the file is there; otherwise as spelled when the swap
// began, when that is the same name.
void spellAsTheGameFolder(fs::path& slot, const std::string& spelledAtSwap)
{
    const fs::path found = resolveCase(slot);
    // Without a swap under way (every launch) nothing more is looked up.
    const bool recorded = !spelledAtSwap.empty() && equalsIgnoringCase(spelledAtSwap, pathText(slot.filename()));
    slot = recorded && !fileExists(found) ? slot.parent_path() / pathFromText(spelledAtSwap) : found;
}

// Whether file is the archive a last-launch record in one of these folders describes, built from
// the backup whose digest is backupDigest when that is given.
bool isLaunchArchive(const fs::path& file, const GamePaths& paths, const std::string& backupDigest = {})
{
    std::vector<fs::path> folders{paths.launcherDir};
    folders.insert(folders.end(), paths.otherLauncherDirs.begin(), paths.otherLauncherDirs.end());
    for (const fs::path& folder : folders) {
        const std::optional<RecordValues> last = readLastLaunch(folder);
        if (last && holdsLaunchArchive(*last, file, backupDigest))
            return true;
    }
    return false;
}

// A swapped game whose files are the ones the record names: the sound archive under language.pod
// (size and fingerprint), and under its own name the language archive (its digest) or the archive
// the last launch built from this very backup.
bool filesFitRecord(const GameReport& report)
{
    if (!report.record || report.language.kind != SlotKind::Other || !report.sound.isLanguage()
        || report.language.size != report.record->soundSize)
        return false;
    try {
        if (soundFingerprint(report.slotPaths.language) != report.record->soundFingerprint)
            return false;
        return fileDigest(report.slotPaths.sound) == report.record->languageDigest
            || (!report.backupDigest.empty() && isLaunchArchive(report.slotPaths.sound, report.paths, report.backupDigest));
    } catch (const LauncherError&) {
        return false;
    }
}

GameState classify(const GameReport& report)
{
    if (!directoryExists(report.paths.gameDir))
        return GameState::GameFolderGone;
    if (report.intent || report.parked.exists())
        return GameState::Interrupted;
    const bool haveBackup = report.backup != BackupStatus::Missing;
    if (haveBackup && !report.backupOfThisGame)
        return report.recordedGameGone && filesFitRecord(report) ? GameState::MovedGame : GameState::ForeignBackup;
    const bool unswapped = report.language.isLanguage() && report.sound.kind == SlotKind::Other;
    const bool swapped = report.language.kind == SlotKind::Other && report.sound.isLanguage();
    if (unswapped)
        return haveBackup ? GameState::OriginalsBack : GameState::Unswapped;
    if (swapped) {
        switch (report.backup) {
        case BackupStatus::Missing: return GameState::SwappedWithoutBackup;
        case BackupStatus::Intact: return GameState::Swapped;
        case BackupStatus::Damaged: return GameState::DamagedBackup;
        }
    }
    return GameState::Unrecognised;
}

} // namespace

GameReport readGameState(const GamePaths& paths)
{
    GameReport report;
    report.paths = paths;
    report.backupFile = languageBackupPath(paths.launcherDir);
    report.recordFile = backupRecordPath(paths.launcherDir);
    report.intentFile = swapIntentPath(paths.launcherDir);
    if (paths.gameDir.empty() || paths.languageCode.empty())
        return report;

    // A swap of another game folder is that game's to finish, when it is the game folder again.
    report.intent = readSwapIntent(report.intentFile);
    if (report.intent && !sameFolder(report.intent->gameDir, paths.gameDir)) {
        report.intent.reset();
        report.leftovers.push_back(report.intentFile);
    }
    report.slotPaths = gameSlots(paths.gameDir, paths.languageCode);
    // Each name as the game folder spells it: a swap renames the two archives into each other's
    // names and must leave the installer's spelling (W32ENSND.POD) as it found it. On a file
    // system that tells case apart, a store client's file check would take another spelling for a
    // missing file and a stray one. A name that a swap cut short left free is spelled as the swap
    // found it.
    spellAsTheGameFolder(report.slotPaths.language, report.intent ? report.intent->languageName : std::string());
    spellAsTheGameFolder(report.slotPaths.sound, report.intent ? report.intent->soundName : std::string());
    report.slotPaths.parked = resolveCase(report.slotPaths.parked);
    report.language = examineSlot(report.slotPaths.language);
    report.sound = examineSlot(report.slotPaths.sound);
    report.parked = examineSlot(report.slotPaths.parked);
    if (fileExists(report.backupFile)) {
        report.record = readBackupRecord(report.recordFile);
        report.backupOfThisGame = !report.record || sameFolder(report.record->gameDir, paths.gameDir);
        report.recordedGameGone = report.record && !directoryExists(report.record->gameDir);
    }
    for (const fs::path& folder : paths.otherLauncherDirs) {
        if (fileExists(languageBackupPath(folder)))
            report.otherBackups.push_back(languageBackupPath(folder));
    }
    examineBackup(report);
    findLeftovers(report);
    report.state = classify(report);

    if (report.state == GameState::OriginalsBack)
        report.languageMatchesBackup = !report.backupDigest.empty() && digestOrNothing(report.slotPaths.language) == report.backupDigest;
    // What the launcher wrote last tells a launch's archive from the game's own (or an update's):
    // it is never taken for the game's, never made the backup, and Restore puts the backup over it.
    if ((report.state == GameState::Unswapped || report.state == GameState::OriginalsBack) && !report.languageMatchesBackup
        && isLaunchArchive(report.slotPaths.language, paths)) {
        report.languageIsLaunchArchive = true;
        report.state = GameState::ModdedLanguage;
    }
    if (report.state == GameState::SwappedWithoutBackup)
        report.soundSlotIsLaunchArchive = isLaunchArchive(report.slotPaths.sound, paths);
    // The file taken for the sound archive: in the slot of its own name, or swapped into the other.
    const SlotContents& sound = report.state == GameState::Swapped ? report.language : report.sound;
    const fs::path& soundFile = report.state == GameState::Swapped ? report.slotPaths.language : report.slotPaths.sound;
    if (report.record && report.backupOfThisGame && sound.kind == SlotKind::Other && report.state != GameState::GameFolderGone) {
        try {
            report.soundAsRecorded = sound.size == report.record->soundSize
                                  && soundFingerprint(soundFile) == report.record->soundFingerprint;
        } catch (const LauncherError&) {
            report.soundAsRecorded = false;
        }
    }
    return report;
}

namespace {

// How well a backup in folder fits the game: its record names this game folder, the game's files
// are the ones it recorded, it has a record at all.
int fitOf(const GamePaths& paths, const fs::path& folder)
{
    GamePaths there = paths;
    there.launcherDir = folder;
    there.otherLauncherDirs.clear();
    const GameReport report = readGameState(there);
    if (!report.record)
        return 0;
    const bool owns = sameFolder(report.record->gameDir, paths.gameDir);
    const bool fits = report.state == GameState::Swapped ? report.soundAsRecorded && report.backup == BackupStatus::Intact
                                                         : report.state == GameState::MovedGame;
    return (owns ? 4 : 0) + (fits ? 2 : 0) + 1;
}

} // namespace

GamePaths locateBackup(const GamePaths& paths)
{
    std::vector<fs::path> folders{paths.launcherDir};
    folders.insert(folders.end(), paths.otherLauncherDirs.begin(), paths.otherLauncherDirs.end());
    std::vector<fs::path> holding;
    for (const fs::path& folder : folders) {
        if (!folder.empty() && fileExists(languageBackupPath(folder)))
            holding.push_back(folder);
    }
    if (holding.empty())
        return paths;
    fs::path chosen = holding.front();
    if (holding.size() > 1 && !paths.gameDir.empty() && !paths.languageCode.empty()) {
        int best = -1;
        for (const fs::path& folder : holding) {
            if (const int fit = fitOf(paths, folder); fit > best) {
                best = fit;
                chosen = folder;
            }
        }
    }
    GamePaths located = paths;
    located.launcherDir = chosen;
    located.otherLauncherDirs.clear();
    for (const fs::path& folder : folders) {
        if (!folder.empty() && folder != chosen)
            located.otherLauncherDirs.push_back(folder);
    }
    return located;
}

} // namespace vk2l
