#include "session/diagnosis.h"

#include "launch/swap_recovery.h"
#include "session/launcher_session.h"

namespace vk2l {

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
    case GameState::Unrecognised: // a replace cut short halfway, with the backup to finish it
        if (recoverableSwap(report)) {
            diagnosis.repair = Repair::Recover;
            diagnosis.unambiguous = true;
        }
        break;
    }
    return diagnosis;
}

} // namespace vk2l
