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
    const auto folder = player_.chooseFolder(JvBrowseForFolderDialog1.Title, JvBrowseForFolderDialog1.Directory);
    if (!folder)
        return false;
    JvBrowseForFolderDialog1.Directory = *folder;
    const GameFolderResult result = SetGameFolder(state_, *folder, player_);
    if (result.executableFound) {
        TabSheet1->Button1->setEnabled(true);
        TabSheet1->Button5->setEnabled(result.backupEnabled);
    }
    return true;
}

void TLauncher::Button4Click()
{
    if (!busy())
        chooseGameFolder();
}

void TLauncher::Button3Click()
{
    if (busy())
        return;
    const auto folder = player_.chooseFolder(JvBrowseForFolderDialog2.Title, JvBrowseForFolderDialog2.Directory);
    if (!folder)
        return;
    JvBrowseForFolderDialog2.Directory = *folder;
    SetModFolder(state_, *folder);
    CheckBox1Click();
}

void TLauncher::Button5Click()
{
    if (busy() || !Backup(state_, player_))
        return;
    TabSheet1->Button5->setEnabled(false);
    TabSheet1->Button1->setEnabled(true);
    TabSheet1->Button2->setEnabled(true);
}

void TLauncher::Button2Click()
{
    if (busy() || !Restore(state_, player_))
        return;
    TabSheet1->Button2->setEnabled(false);
    TabSheet1->Button5->setEnabled(true);
    TabSheet1->Button1->setEnabled(false);
}

void TLauncher::Button1Click()
{
    if (busy())
        return;
    const BusyScope launching(*this);
    Launch(state_, ticks(), player_, {true, [this] { return chooseGameFolder(); }});
}

void TLauncher::CheckGameArchives() { vk2l::CheckGameArchives(state_, TabSheet1->Button5->isEnabled(), player_); }

} // namespace vk2l
