#pragma once

#include "gamesettings/game_settings.h"
#include "platform/seams/player.h"
#include "session/launcher_session.h"

namespace vk2l {

// What the window asks before it closes or the configuration page is left for another game
// folder, so that nothing the player did is lost without a word.

// The configuration page shows values other than the ones it last loaded or saved, while the
// game's settings file is there to take them: asks texts::unsavedSettings with Save, Discard
// and Cancel. Save saves them as the page's "Save" does. True when the page may be left: nothing
// to ask, saved, or discarded; false on Cancel, a closed box, or a save that was refused or
// failed (its box shown), the page then kept as it is.
bool leaveConfigurationPage(LauncherSession& session, const GameSettingsValues& shown, const GameSettingsValues& saved);

// The window asked to close while a task runs: asks texts::taskRunningOnClose, No by default.
// (A window whose tasks hold its input asks it when that hold refuses the close.)
// True: the player wants the task stopped and the window closed once it has; false: the task
// goes on and the window stays.
bool stopTaskToClose(Player& player);

} // namespace vk2l
