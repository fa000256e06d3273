#pragma once

#include "gamesettings/game_settings.h"
#include "launch/game_outcome.h"
#include "launch/launcher_folders.h"
#include "launch/launcher_state.h"
#include "launch/stored_settings.h"
#include "launch/window_placement.h"
#include "mods/file_winners.h"
#include "mods/mod_install.h"
#include "mods/mod_order.h"
#include "mods/mod_scan.h"
#include "platform/seams/player.h"
#include "session/session_lock.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vk2l {

struct LaunchOutcome;

struct LaunchOptions {
    bool startGame = true;
    // Asks for the game folder again while it holds no game program ("Set VK2 dir" as a click
    // would run it, after the window's error box); false when the player gave up. None: the
    // launch ends there, the archive written.
    std::function<bool()> chooseGameFolder;
    // Rebuild the game's archive even when the one in the slot is what this launch would write.
    bool rebuild = false;
    // Starts the game in place of the game's program once the archive is ready (startGame is then
    // not looked at): vk2l-cli's "launch -- COMMAND". It runs while the lock is still held, so
    // that nothing swaps or rebuilds the archives before the game has started; release lets go
    // of the lock once it has. It may not return.
    std::function<void(const LaunchOutcome& ready, const std::function<void()>& release)> startInstead;
};

struct LaunchOutcome {
    enum class Result {
        Stopped,        // the player stopped at the conflict question: nothing was touched
        Refused,        // rebuild says why; nothing was written
        ArchiveWritten, // the game's archive was rebuilt; the game was not started
        NoGameProgram,  // ... and the game folder holds no game program
        Started,        // ... and the game was started
        Cancelled,      // the player cancelled: the old archive stands and nothing was started,
                        // unless the Cancel came after the new one was in place (rebuild done),
                        // which then stands, the game still not started
    };
    Result result = Result::Stopped;
    GameOutcome rebuild;
    // The archive in the slot was the one the last launch wrote with the same mods, none of them
    // changed since: it was kept, nothing was written ("archive up to date").
    bool archiveUpToDate = false;
    // ArchiveWritten, NoGameProgram, Started: the ticked mods, the archive's size, the program.
    std::size_t modCount = 0;
    std::uint64_t archiveBytes = 0;
    std::filesystem::path program;
};

struct ModInstallOutcome {
    bool available = true; // false: this build cannot read downloaded archives (no libarchive)
    bool busy = false;     // another launcher holds the lock: nothing was written
    InstallOutcome install;
};

struct GameFolderOutcome {
    enum class Result {
        NoExecutable, // "Could not find Velkaranth 2 executable!": the folder is not used
        Busy,         // another launcher holds the lock: nothing changed
        Set,          // the game folder now, and stored
    };
    Result result = Result::NoExecutable;
    bool soundArchiveFound = false; // else the language code stays as it was
    // The game folder used before, which stays swapped: its backup belongs to it.
    std::filesystem::path leftSwapped;
};

// What both front ends start from: the launcher's folders, the choices stored between runs, the
// game's state read from its files, the mod catalogue, and the one lock. Every action that
// changes the game's files or the stored choices goes through here and takes the lock around
// itself, never for a whole run; neither front end reaches the settings store otherwise.
// Actions return what happened; the front ends word it (session/texts.h).
class LauncherSession {
public:
    // holder: what this front end is called when another one finds the lock held.
    LauncherSession(const std::filesystem::path& executablePath, const std::string& holder, Player& player);

    // Reads the stored choices in one go into stored and state, as the window's start-up reads
    // them. A value of the wrong type raises "Invalid data type for '<name>'", the values read
    // before it taken.
    void readStoredChoices();

    Player& player;
    LauncherState state;
    // Where the language backup lives (state.LauncherDir) and the other place one may be found.
    LauncherFolders folders;
    StoredSettings stored;
    std::filesystem::path manual;

    // The game's paths, the launcher's folder being the one that holds the backup (locateBackup).
    GamePaths gamePaths() const;
    GameReport readGame() const { return readGameState(gamePaths()); }
    std::vector<std::string> modNames() const;
    // The ticks the stored selection gives the list that the last scan made.
    std::vector<bool> storedTicks() const;

    SessionLock& lock() { return lock_; }
    const SessionLock& lock() const { return lock_; }

    // Each under the lock, as a task of the player seam; Busy when another launcher holds it
    // (lock().heldBy() says who), Cancelled when the player stopped it before any change.
    GameOutcome backup();
    // For a game that moved here (GameState::MovedGame) the player is asked first whether it is
    // the game the backup was taken from; No: MovedGame, nothing changed.
    GameOutcome restore();
    // Finishes what an interrupted swap left (and records an earlier version's backup); Done
    // with recovery saying what it did.
    GameOutcome recover();
    // Restore of the game folder the backup belongs to, for a backup of another game folder.
    GameOutcome restoreBackupsOwnGame();

    // The scan, as a task of the player seam; one that prepares archives (and may remove a skin
    // mod's folder) takes the lock, and when another launcher holds it reads the mods without
    // preparing anything (busy). Cancelled: the catalogue stays as it was; the archives unpacked
    // before the Cancel are unpacked (each one is done whole or not at all) and are read next time.
    struct ScanOutcome {
        ModScanResult result;
        bool busy = false;
        bool cancelled = false;
    };
    ScanOutcome scan(bool untagged, bool prepareArchives);

    // "Launch!": the conflict question (the player's answer through the player seam), then under
    // the lock, as a task of the player seam, the game's archive rebuilt from the language backup
    // with the ticked mods (or kept, when it is what the last launch wrote and nothing changed
    // since), then the game started with LauncherDir as its working folder, still under the lock:
    // what was built is what the game starts with.
    LaunchOutcome launch(const std::vector<bool>& ticks, const LaunchOptions& options);

    // "Set VK2 dir" and "Set MOD dir" with a folder the player confirmed.
    GameFolderOutcome chooseGameFolder(const std::filesystem::path& folder);
    bool chooseModFolder(const std::filesystem::path& folder); // false: busy

    // The stored choices, each written under the lock; false: busy, nothing written.
    bool saveSimpleDirs(bool ticked);
    bool saveLanguageCode();
    // The stored selection read afresh under the lock and changed by change, so that a tick
    // another front end stored meanwhile is never lost; it becomes state.SelectedMods.
    bool updateSelection(const std::function<std::string(const std::string& stored)>& change);
    // What the window's close stores, with where the window stood when there is a window.
    bool saveOnClose(bool simpleDirs, bool loadManual, const std::string& selectedMods,
                     const std::optional<WindowPlacement>& placement = std::nullopt);
    // The game's settings file (system\morva.ini in the game folder) written with these values.
    bool saveGameSettings(const GameSettingsValues& values);

    // The success boxes the player asked not to see again, by name ("BackupDone"): whether one
    // is, as stored; and adding one to the stored names (kept with the ones another launcher
    // stored meanwhile). False when another launcher holds the lock.
    bool boxSilenced(const std::string& name) const;
    bool silenceBox(const std::string& name);

    // The list files saved or loaded last, newest first (mods/recent_lists.h), as stored. Each
    // change is made under the lock on the stored list read afresh, so that a file another
    // launcher remembered meanwhile is kept; false: busy, nothing written.
    std::vector<std::filesystem::path> recentLists() const;
    bool rememberListFile(const std::filesystem::path& file);
    bool forgetListFiles(const std::vector<std::filesystem::path>& files);

    // The player's order of the list (mods/mod_order.h), stored as "ModOrder": every scan arranges
    // state.Mods in it, so the ticks, the conflict check, the launch and the list files follow it.
    // moveMod moves the mod at row over the order stored now, read again under the lock so that a
    // move another front end made meanwhile stays; false: busy, nothing moved.
    bool moveMod(std::size_t row, ModMove move, std::size_t other = 0);
    // A list file's selection (loadModList) taken in memory: it becomes state.SelectedMods, and the
    // mods it ticks move into its line order. Returns the names that no mod of the list has.
    std::vector<std::string> takeModList(const std::string& selectedMods);
    // state.SelectedMods and the list's order stored, as a list load leaves them; false: busy.
    bool storeSelectionAndOrder();

    // Which of the ticked mods wins each file they supply, in the list's order; whether a file
    // replaces one of the game's is known from the language backup (Unknown without one).
    FileWinners fileWinners(const std::vector<bool>& ticks, std::string_view pattern = {}) const;

    // A downloaded archive installed as a mod folder in ModDir, under the lock. Scan afterwards to
    // show it. stopRequested is asked while it unpacks (a Cancel button). The game's names that
    // the layout rule weighs come from the language backup, or, when there is none, from the
    // game's own language archive in its slot. keepTopFolder is the player's choice for an
    // archive's one top folder; askKeepTopFolder asks it where the rule cannot tell.
    ModInstallOutcome installMod(const std::filesystem::path& archive, const std::string& name, bool replace,
                                 Progress& progress, const std::function<bool()>& stopRequested = {},
                                 std::optional<bool> keepTopFolder = std::nullopt,
                                 std::function<bool(const std::string&)> askKeepTopFolder = {});
    // The folder of the mod at row moved to the desktop's trash (or with permanently deleted with
    // everything in it), under the lock (the player has been asked), and its name taken out of
    // the selection and the stored order; false: busy. A file that cannot go raises its error.
    // Scan afterwards.
    bool removeMod(std::size_t row, bool permanently = false);
    // The mods that the selection names but that are gone: names of state.SelectedMods that no
    // mod of the list has, and ticked mods whose folder is no longer there (each once); and the
    // ticks less those, which a launch goes on with.
    struct SelectionCheck {
        std::vector<std::string> gone;
        std::vector<bool> ticks;
    };
    SelectionCheck selectedModsGone(const std::vector<bool>& ticks) const;

private:
    GameOutcome underLock(const std::function<GameOutcome()>& action);
    // action under the lock as a task titled title.
    GameOutcome taskUnderLock(const std::string& title, const std::function<GameOutcome(Progress&)>& action);
    GameOutcome forgettingLastLaunch(GameOutcome outcome) const;
    // Runs store under the lock; false, running nothing, when another launcher holds it.
    bool storeUnderLock(const std::function<void()>& store);

    // The list order over the catalogue as the last scan read it (list row -> catalogue index).
    std::vector<std::string> catalogueNames_;
    std::vector<std::size_t> order_;
    // state.Mods put back into catalogue order and arranged in order (list row -> catalogue index).
    void arrange(const std::vector<std::size_t>& order);

    SessionLock lock_;
};

} // namespace vk2l
