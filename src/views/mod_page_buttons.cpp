/*
 * Decides which buttons and menu items are enabled from the values passed in alone; the caller
 * does the drawing.
 */
#include "views/mod_page_buttons.h"

namespace vk2l {

void followGameState(ModPageButtons& buttons, const GameReport& report)
{
    // Both flags are cleared first, so a state that offers neither button needs no assignment
    // below; launch keeps the value the caller gave it.
    buttons.backup = false;
    buttons.restore = false;
    switch (report.state) {
    case GameState::NoGameFolder: // "Backup" says that the game folder is not set
    case GameState::Unswapped:
    case GameState::OriginalsBack:
        buttons.backup = true;
        break;
    case GameState::ModdedLanguage:
        buttons.restore = report.backup == BackupStatus::Intact && report.backupOfThisGame;
        break;
    case GameState::MovedGame: // Restore asks first whether this is the game that moved
    case GameState::Swapped:
    case GameState::SwappedWithoutBackup:
    case GameState::DamagedBackup:
        buttons.restore = true;
        break;
    case GameState::ForeignBackup:
    case GameState::GameFolderGone:
    case GameState::Interrupted:
    case GameState::Unrecognised:
        break;
    }
}

ListMenuItems listMenuItems(bool taskRunning, bool hasCurrentMod, bool launchEnabled, bool hasRecentLists)
{
    const bool idle = !taskRunning;
    // The values go in by position and must follow the field order of ListMenuItems: all are bool,
    // so two swapped ones would still compile.
    return {idle, idle, idle, idle, idle && hasCurrentMod, idle && hasCurrentMod, idle && launchEnabled,
            idle && hasRecentLists};
}

} // namespace vk2l
