#pragma once

#include "platform/seams/player.h"
#include "session/launcher_session.h"
#include "session/texts.h"
#include "views/mod_page_buttons.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vk2l {

// What the first page's buttons that act on the game's files do, around the session's calls:
// the boxes go through the player seam, and the window draws what comes back (the buttons, the
// activity log's new lines). The window checks that no task runs (views/busy.h) and holds the busy
// count around Backup, Restore and the launch.

// A browse-for-folder dialog as the window keeps it: its title, and the folder it opens in (the
// one it returned last, or the remembered one).
struct FolderDialog {
    std::string Title;
    std::filesystem::path Directory;
};

// What an action leaves for the window to draw: the buttons as they are now, and the lines to
// add to the activity log (in order, after the boxes were shown): what was done, refused or
// cancelled.
struct ActionView {
    ModPageButtons buttons;
    std::vector<std::string> log;
};

// "Backup" and "Restore": the session's action; then, unless the player cancelled it, "Launch!"
// enabled by a Backup that was done and disabled by a Restore that was done, the other two
// buttons from the state the files are in now (unless another launcher holds the lock: then
// nothing changed), the log's line ("Backup made: ...", "Backup cancelled: ...", or why it was
// not done), and the outcome's box (none for a Cancel: the player pressed it).
ActionView backupClicked(LauncherSession& session, const ModPageButtons& buttons);
ActionView restoreClicked(LauncherSession& session, const ModPageButtons& buttons);

// "Set VK2 dir": the folder chooser (dialog's title, opening where it returned last); a folder
// the player confirmed is used when it holds the game's program, which enables "Launch!" and
// sets "Backup" and "Restore" from its state; then the boxes the outcome calls for. Nothing
// when the player cancelled the chooser.
// mayLeave, when given, runs once a folder was chosen and before it is taken (the configuration
// page's unsaved changes: views/close_questions.h); false keeps the game folder as it was.
struct GameFolderView {
    bool chosen = false; // false: the player cancelled the chooser
    bool set = false;    // the game folder changed: the configuration page shows its settings
    ModPageButtons buttons;
    std::vector<std::string> log; // the folder set, for the activity log
};
GameFolderView setGameDirClicked(LauncherSession& session, FolderDialog& dialog, const ModPageButtons& buttons,
                                 const std::function<bool()>& mayLeave = {});

// "Set MOD dir": the folder chooser; the log's line when a folder was chosen and stored (the window
// then runs the tag box's rule and reads the list again, as a click on "No VK2L tags" does).
// Another launcher holding the lock: its box, and nothing.
std::optional<std::string> setModDirClicked(LauncherSession& session, FolderDialog& dialog);

// "Launch!" with these ticks (Shift+click: rebuild). While the game folder holds no program the
// player is told and asked for the folder again ("Set VK2 dir" as above, which may change the
// buttons). A refused rebuild is told in its box and the log; what got the archive ready goes to
// the log ("Game started: ...", and "archive up to date" when the archive was kept), as does a
// launch stopped at the conflict question or cancelled.
ActionView launchClicked(LauncherSession& session, FolderDialog& gameFolderDialog, const ModPageButtons& buttons,
                         const std::vector<bool>& ticks, bool rebuild);

// The box for another launcher holding the lock: "The launcher's files are in use by ...".
void showBusy(LauncherSession& session);
void showMessage(Player& player, const Message& message);

// "Save list...": the file chooser, the selection of these ticks written, "MOD list exported.".
// A name typed without an ending gets ".vk2l", so that "Load list..." (filtered to *.vk2l) and
// the desktop find the file again; a name with its own ending is kept as typed. The file saved
// goes first in "Recent lists" (views/recent_lists.h). The log's line, whether the box showed or
// the player silenced it (views/success_box.h).
std::vector<std::string> saveListClicked(LauncherSession& session, const std::vector<bool>& ticks);
std::filesystem::path listFileToSave(std::filesystem::path chosen);
// "Load list..."'s chooser: the list file the player picked, or nothing.
std::optional<std::filesystem::path> chooseListToLoad(Player& player);
// A list file loaded (the chooser's, one the launcher was opened with, one handed over by a
// later start): its mods ticked and moved into its order in memory (a list file is a whole
// profile; storeLoadedList stores it). The window then shows the rows again (modRows over state.Mods with these ticks) and
// the current mod's readme, and adds the log's lines. A file that cannot be read raises its error
// before anything changed (a remembered file that is gone is then dropped from "Recent lists");
// a file loaded goes first there.
struct ListLoadView {
    std::vector<bool> ticks;
    std::vector<std::string> log; // the names no mod of the list has, when there are any
};
ListLoadView loadListFile(LauncherSession& session, const std::filesystem::path& file);
// ... then, once the window has drawn it, the loaded selection and order stored; false and its
// box when another launcher holds the lock.
bool storeLoadedList(LauncherSession& session);

// "Add mod..."'s chooser filter: "Mod archives|*.zip;*.7z;..." of the archives an install reads.
std::string modArchiveFilter();
// The files dropped on the list when every one is such an archive; empty when any is not (a drop
// that holds anything else is refused whole).
std::vector<std::filesystem::path> droppedArchives(const std::vector<std::filesystem::path>& files);

// "Open folder": the current mod's folder, checked to be there still; raises "Cannot open
// folder ..." naming it when it is gone. The window then opens it in the desktop's file manager.
const std::filesystem::path& folderToOpen(const LauncherState& state, std::size_t row);
// The error when the desktop's opener started nothing: "Cannot open folder "FOLDER". REASON".
std::string cannotOpenFolderText(const std::filesystem::path& folder, const std::string& reason);

} // namespace vk2l
