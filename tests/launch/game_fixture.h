#pragma once

#include "launch/game_state.h"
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
    GamePaths paths() const { return {state.GameDir, state.LanguageCode, state.LauncherDir}; }
    GameReport read() const { return readGameState(paths()); }

    // The launcher's own Backup, which must succeed. With a replacement, the backup's archive is
    // then that one, recorded as this game's (the tests' own language archives).
    void backUp(const std::string& replacement = {});
    // Swaps the two archives' names by hand, as a store client's file check would put them back.
    void swapByHand() const;

    TempFolder root;
    ScopedSettingsStore settings;
    RecordedStart started;
    LauncherState state;
    ScriptedPlayer player;
};

} // namespace vk2l::test
