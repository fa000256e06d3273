#pragma once

#include "gamesettings/game_settings.h"
#include "launch/game_state.h"
#include "launch/window_placement.h"
#include "session/launcher_session.h"
#include "views/game_actions.h"
#include "views/mod_page_buttons.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vk2l {

// The title bar at start-up: the form's caption with the version inserted after the title.
std::string windowCaption();

// What a window does at each step of start-up: its own drawing. Every step is optional (an
// empty function is skipped). The order of the steps and the boxes between them are decided
// here, the same for every window.
struct StartUpSteps {
    std::function<void(const std::string& caption)> showCaption;
    // The tag box's tick as the stored choice and the tag box's rule give it (taken before the
    // game folder is known, as it always has been), and the manual box's tick.
    std::function<void(bool ticked)> showNoTags;
    std::function<void(bool ticked)> showLoadManual;
    // The page's values from the game's settings file (only when the file is there).
    std::function<void(const GameSettingsValues& values)> showGameSettings;
    std::function<void(const ModPageButtons& buttons)> showButtons;
    // The mods read (the window's scan, which draws the rows and the memo) and the stored ticks
    // put on them.
    std::function<void()> scanMods;
    std::function<void()> applySelection;
    // The first page brought to the front, and the manual loaded behind it when its box is ticked.
    std::function<void()> showFirstPage;
    std::function<void()> showManual;
};

// The start-up sequence, in the order the launcher has always run it:
//   the caption; the stored choices read (a value of the wrong type raises its error, the values
//   read before it shown); the first run's box, or the stored ticks and folders shown; with a
//   game folder: "Launch!" when it holds the program, the settings file's values, an interrupted
//   swap finished, the buttons from the game's state, what the recovery did (a box), "Please hit
//   the backup button NOW." where a backup is due; the game's archives checked (a box for a state
//   that needs telling, or for an archive of the wrong size); the mods read and ticked; the first
//   page, the manual.
// state.Initializing is set while it runs (and stays set after an error ended it). An error ends
// the sequence where it is raised and comes out of this call; the window shows it and opens all
// the same.
struct StartUpView {
    ModPageButtons buttons;
    GameReport report;       // the state start-up read
    bool noTags = false;     // the ticks it gave the two boxes
    bool loadManual = false;
};
class StartUp {
public:
    StartUp(LauncherSession& session, FolderDialog& gameFolderDialog, FolderDialog& modFolderDialog);
    // Runs the sequence; view() holds what it decided so far, also after an error.
    void run(const StartUpSteps& steps);
    const StartUpView& view() const { return view_; }

private:
    void readStoredChoices(const StartUpSteps& steps);
    void showStoredChoices(const StartUpSteps& steps);
    void checkGameArchives();

    LauncherSession& session_;
    FolderDialog& gameFolderDialog_;
    FolderDialog& modFolderDialog_;
    StartUpView view_;
};

// The close sequence: the ticks collected into the selection, then what the close stores (the
// tag box, the manual box, the selection, where the window stood) written under the lock; when
// another launcher holds it, its box. The window closes all the same; a failed write raises its
// error for the window to show.
void runClose(LauncherSession& session, bool noTags, bool loadManual, const std::vector<bool>& ticks,
              const std::optional<WindowPlacement>& placement);

// "No VK2L tags" clicked (or set by start-up or "Set MOD dir"): the tick it may have (never while
// the game folder and the mod folder are the same). After start-up, the window then reads the
// list again with this tick and storeNoTags stores it (false: busy, its box shown).
bool noTagsTick(const LauncherState& state, bool wanted);
bool storeNoTags(LauncherSession& session, bool ticked);

} // namespace vk2l
