#include "session/diagnosis.h"

#include "launch/swap_recovery.h"
#include "session/launcher_session.h"
#include "platform/fs/folder_listing.h"
#include "platform/paths/native_path.h"
#include "session/leftovers.h"

#include <algorithm>
#include <filesystem>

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
    for (LeftoverFile& file : findLeftovers(session.state, session.folders.otherData)) {
        diagnosis.strayTemporaries = diagnosis.strayTemporaries || !file.inUse;
        diagnosis.leftovers.push_back(std::move(file));
    }
    const auto listed = [&](const std::filesystem::path& path) {
        return std::any_of(diagnosis.leftovers.begin(), diagnosis.leftovers.end(),
                           [&](const LeftoverFile& file) { return file.path == path; });
    };
    // What is kept: what older versions kept aside, an old archive put aside whose target is gone
    // (it is the file then), and the old mod that a replacing install could not take back.
    for (const std::filesystem::path& kept : report.leftovers) {
        if (!listed(kept))
            diagnosis.leftovers.push_back(leftoverAt(kept));
    }
    std::error_code unlisted;
    const std::vector<FolderEntry> mods = session.state.ModDir.empty() ? std::vector<FolderEntry>()
                                                                        : listFolder(session.state.ModDir, ListDetail::Names, unlisted);
    for (const FolderEntry& entry : mods) {
        const std::filesystem::path path = session.state.ModDir / pathFromText(entry.name);
        if (entry.name.starts_with(".vk2l-install-") && !listed(path))
            diagnosis.leftovers.push_back(leftoverAt(path));
    }
    diagnosis.healthy = diagnosis.healthy && !diagnosis.strayTemporaries;
    return diagnosis;
}

} // namespace vk2l
