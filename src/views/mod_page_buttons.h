#pragma once

#include "launch/game_state.h"

namespace vk2l {

// Which of the first page's buttons are enabled. "Backup" and "Restore" follow the game's
// state as read from its files; "Launch!" is enabled once a game folder holding the game's
// program is known, and set by what Backup (enabled) and Restore (disabled) did. The other
// buttons are always enabled: while a task runs the window's modal progress dialog holds them
// off, and their handlers start nothing while one runs (views/busy.h).
struct ModPageButtons {
    bool launch = false;
    bool backup = false;
    bool restore = false;
    friend bool operator==(const ModPageButtons&, const ModPageButtons&) = default;
};

// "Backup" where a backup can be taken (no game folder yet: its click says that the game folder
// is not set), "Restore" where there is something to put back; neither where the player must
// decide first (a backup of another game, an interrupted swap, files the launcher does not know).
void followGameState(ModPageButtons& buttons, const GameReport& report);

// The list's menu: every item disabled while a task runs; "Open folder" only for a current mod;
// "Rebuild and launch" when "Launch!" is enabled; "Recent lists" when it has a file to offer.
struct ListMenuItems {
    bool refresh = true;
    bool unselectAll = true;
    bool saveList = true;
    bool loadList = true;
    bool openFolder = true;
    bool removeMod = true; // "Remove mod", also the Delete key in the list
    bool rebuildAndLaunch = false; // what Shift+Launch! does
    bool recentLists = false;
    friend bool operator==(const ListMenuItems&, const ListMenuItems&) = default;
};
ListMenuItems listMenuItems(bool taskRunning, bool hasCurrentMod, bool launchEnabled = false,
                            bool hasRecentLists = false);

} // namespace vk2l
