#pragma once

#include "gamesettings/game_settings.h"
#include "launch/game_outcome.h"
#include "launch/launcher_state.h"
#include "launch/stored_settings.h"
#include "launch/window_placement.h"
#include "mods/mod_scan.h"
#include "platform/seams/player.h"
#include "session/session_lock.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vk2l {

struct LaunchOptions {
    bool startGame = true;
    // Asks for the game folder again while it holds no game program ("Set VK2 dir" as a click
    // would run it, after the window's error box); false when the player gave up. None: the
    // launch ends there, the archive written.
    std::function<bool()> chooseGameFolder;
};

struct LaunchOutcome {
    enum class Result {
        Stopped,        // the player stopped at the conflict question: nothing was touched
        Refused,        // rebuild says why; nothing was written
        ArchiveWritten, // the game's archive was rebuilt; the game was not started
        NoGameProgram,  // ... and the game folder holds no game program
        Started,        // ... and the game was started
    };
    Result result = Result::Stopped;
    GameOutcome rebuild;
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
    StoredSettings stored;
    std::filesystem::path manual;

    GamePaths gamePaths() const;
    GameReport readGame() const { return readGameState(gamePaths()); }
    std::vector<std::string> modNames() const;
    // The ticks the stored selection gives the list that the last scan made.
    std::vector<bool> storedTicks() const;

    SessionLock& lock() { return lock_; }
    const SessionLock& lock() const { return lock_; }

    // Each under the lock; Busy when another launcher holds it (lock().heldBy() says who).
    GameOutcome backup();
    GameOutcome restore();
    // Finishes what an interrupted swap left (and records an earlier version's backup); Done
    // with recovery saying what it did.
    GameOutcome recover();
    // Restore of the game folder the backup belongs to, for a backup of another game folder.
    GameOutcome restoreBackupsOwnGame();

    // The scan; one that prepares archives (and may remove a skin mod's folder) takes the lock,
    // and when another launcher holds it reads the mods without preparing anything (busy).
    struct ScanOutcome {
        ModScanResult result;
        bool busy = false;
    };
    ScanOutcome scan(bool untagged, bool prepareArchives);

    // "Launch!": the conflict question (the player's answer through the player seam), then under
    // the lock the game's archive rebuilt from the language backup with the ticked mods, then the
    // game started with LauncherDir as its working folder, outside the lock.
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

private:
    GameOutcome underLock(const std::function<GameOutcome()>& action);
    // Runs store under the lock; false, running nothing, when another launcher holds it.
    bool storeUnderLock(const std::function<void()>& store);

    SessionLock lock_;
};

} // namespace vk2l
