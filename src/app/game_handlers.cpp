// The handlers that set the two folders and act on the game's files: backup, restore, launch.

#include "app/launcher_window.h"
#include "app/mod_launcher_page.h"
#include "launch/archive_swap.h"
#include "launch/game_folders.h"
#include "launch/launch_sequence.h"

#include <QPushButton>

namespace vk2l {

bool TLauncher::chooseGameFolder()
{
    const auto folder = player_.chooseFolder(gameFolderDialog.Title, gameFolderDialog.Directory);
    if (!folder)
        return false;
    gameFolderDialog.Directory = *folder;
    const GameFolderResult result = SetGameFolder(state_, *folder, player_);
    if (result.executableFound) {
        modPage->launchButton->setEnabled(true);
        modPage->backupButton->setEnabled(result.backupEnabled);
    }
    return true;
}

void TLauncher::onSetGameDirClicked()
{
    if (!busy())
        chooseGameFolder();
}

void TLauncher::onSetModDirClicked()
{
    if (busy())
        return;
    const auto folder = player_.chooseFolder(modFolderDialog.Title, modFolderDialog.Directory);
    if (!folder)
        return;
    modFolderDialog.Directory = *folder;
    SetModFolder(state_, *folder);
    onNoTagsClicked();
}

void TLauncher::onBackupClicked()
{
    if (busy() || !Backup(state_, player_))
        return;
    modPage->backupButton->setEnabled(false);
    modPage->launchButton->setEnabled(true);
    modPage->restoreButton->setEnabled(true);
}

void TLauncher::onRestoreClicked()
{
    if (busy() || !Restore(state_, player_))
        return;
    modPage->restoreButton->setEnabled(false);
    modPage->backupButton->setEnabled(true);
    modPage->launchButton->setEnabled(false);
}

void TLauncher::onLaunchClicked()
{
    if (busy())
        return;
    const BusyScope launching(*this);
    Launch(state_, ticks(), player_, {true, [this] { return chooseGameFolder(); }});
}

void TLauncher::CheckGameArchives() { vk2l::CheckGameArchives(state_, modPage->backupButton->isEnabled(), player_); }

} // namespace vk2l
