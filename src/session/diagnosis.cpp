#include "session/diagnosis.h"

#include "session/launcher_session.h"
#include "platform/fs/folder_listing.h"
#include "platform/paths/native_path.h"
#include "session/leftovers.h"

#include <algorithm>
#include <filesystem>

namespace vk2l {

namespace {

// Whether the files of an interrupted swap are two that a swap leaves: one language archive and
// one other file among the three names.
bool recoverable(const GameReport& report)
{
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
        diagnosis.repair = Repair::RestoreItsGame;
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
    for (LeftoverFile& file : findLeftovers(session.state)) {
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
