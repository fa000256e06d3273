#include "session/diagnosis.h"

#include "session/launcher_session.h"

namespace vk2l {

namespace {

// Whether the files of an interrupted swap are two that a swap leaves: one language archive and
// one other file among the three names.
bool recoverable(const GameReport& report)
{
    // A language archive also counts as a file. One language archive and one other file pass; two
    // language archives, or all three names in use, do not.
    int files = 0, languages = 0;
    for (const SlotContents* slot : {&report.language, &report.sound, &report.parked}) {
        files += slot->exists() ? 1 : 0;
        languages += slot->isLanguage() ? 1 : 0;
    }
    return files == 2 && languages == 1;
}

} // namespace

Diagnosis diagnose(const LauncherSession& session)
{
    Diagnosis diagnosis;
    diagnosis.report = session.readGame();
    diagnosis.lockHolder = session.lock().currentHolder();
    using Repair = Diagnosis::Repair;
    const GameReport& report = diagnosis.report;
    switch (report.state) {
    case GameState::NoGameFolder:
        break;
    case GameState::Unswapped:
    case GameState::Swapped:
        diagnosis.healthy = true;
        break;
    case GameState::SwappedWithoutBackup:
    case GameState::DamagedBackup:
        diagnosis.repair = Repair::Restore;
        diagnosis.unambiguous = true;
        break;
    case GameState::OriginalsBack:
        diagnosis.repair = report.languageMatchesBackup ? Repair::Recover : Repair::Backup;
        diagnosis.unambiguous = report.languageMatchesBackup;
        break;
    case GameState::ForeignBackup:
        // A game folder that is gone has nothing to restore into.
        if (!report.recordedGameGone)
            diagnosis.repair = Repair::RestoreItsGame;
        break;
    case GameState::MovedGame:
        diagnosis.repair = Repair::Restore; // once the player confirms it is that game
        break;
    case GameState::ModdedLanguage:
        if (report.backup == BackupStatus::Intact && report.backupOfThisGame) {
            diagnosis.repair = Repair::Restore; // a launch's archive is built again at the next launch
            diagnosis.unambiguous = true;
        }
        break;
    case GameState::GameFolderGone:
        break;
    case GameState::Interrupted:
        if (recoverable(report)) {
            diagnosis.repair = Repair::Recover;
            diagnosis.unambiguous = true;
        }
        break;
    case GameState::Unrecognised:
        break;
    }
    return diagnosis;
}

} // namespace vk2l
