#pragma once

#include "launch/launcher_state.h"
#include "sample_game.h"
#include "support/recorded_start.h"
#include "support/scripted_player.h"
#include "support/settings_store.h"
#include "support/temp_folder.h"

#include <string>

namespace vk2l::test {

// A launcher's state over a sample game in a temporary folder: GameDir, ModDir and LauncherDir
// set, the language code "EN", its own settings store, and a game whose start is recorded
// (recorded_start.h) instead of run.
struct GameFixture {
    GameFixture();

    // The sound archive at the size the game ships it, as the game stands before any backup.
    std::string original(const std::string& file) const { return root.read("Game/" + file); }
    // The sound archive is 292 MiB of nothing (a sparse file): what it is, cheaply. Renames keep
    // it; any write makes a new one.
    std::string soundArchiveIdentity(const std::string& file) const;
    // What was started ("argc=...", "arg=...", "cwd=..."), once it has been.
    std::string runnerRecord() const { return started.record(); }

    TempFolder root;
    ScopedSettingsStore settings;
    RecordedStart started;
    LauncherState state;
    ScriptedPlayer player;
    CurrentFolderGuard currentFolder;
};

} // namespace vk2l::test
