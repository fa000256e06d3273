#pragma once

#include "app/launcher_window.h"
#include "qt_printing.h"
#include "support/scripted_player.h"
#include "support/settings_store.h"
#include "support/temp_folder.h"

#include <memory>
#include <string>

namespace vk2l::test {

// A launcher installed in a temporary folder (its program file and its manual), with its own
// settings store, a game folder and a mod folder beside it, and a scripted player.
class LauncherFixture {
public:
    LauncherFixture();
    ~LauncherFixture();

    std::string launcherDir() const { return root / "Launcher"; }
    std::string gameDir() const { return root / "Game"; }
    std::string modDir() const { return root / "Mods"; }
    // The activity log the window shares with vk2l-cli, in a state folder of the test's own.
    std::string logFile() const { return root / "state/vk2l/launch.log"; }

    // Writes values into the launcher's settings, as an earlier run would have left them.
    void rememberString(const std::string& name, const std::string& value) const;
    void rememberNumber(const std::string& name, std::uint32_t value) const;
    // The sample game (sample_game.h) with the executable given, remembered as the game's
    // language code "EN" but not yet as the game folder.
    void installGame(const char* executable = "morva2.exe") const;
    // The installed game backed up by the launcher's own Backup, as an earlier run left it.
    void backUpGame() const;

    // Creates the window and runs its start-up, as the program does.
    TLauncher& start();
    // Creates the window without starting it up yet; startUp() then runs its start-up.
    TLauncher& create();
    // Closes the window (running its close sequence) and forgets it.
    void close();

    TempFolder root;
    ScopedSettingsStore settings;
    ScopedEnvironment stateHome;
    ScriptedPlayer player;
    std::unique_ptr<TLauncher> window;
};

} // namespace vk2l::test
