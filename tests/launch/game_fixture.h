#pragma once

#include "launch/game_state.h"
#include "launch/launcher_state.h"
#include "sample_game.h"
#include "support/recorded_start.h"
#include "support/scripted_player.h"
#include "support/settings_store.h"
#include "support/temp_folder.h"

#include <map>
#include <string>
#include <vector>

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
    GamePaths paths() const { return {state.GameDir, state.LanguageCode, state.LauncherDir, {}}; }
    GameReport read() const { return readGameState(paths()); }
    // The game folder's names as it spells them, sorted (fs::exists would find any spelling on
    // Windows).
    std::vector<std::string> gameFolderNames() const;
    // Those names as the sample game ships them, swapped or not.
    inline static const std::vector<std::string> shippedNames = {"W32ENSND.POD", "language.pod", "morva2.exe", "system"};

    // The launcher's own Backup, which must succeed. With a replacement, the backup's archive is
    // then that one, recorded as this game's (the tests' own language archives).
    void backUp(const std::string& replacement = {});
    // The backup's archive replaced by this one and recorded as this game's, as a Backup after a
    // game update would leave it.
    void replaceBackup(const std::string& replacement) const;
    // Swaps the two archives' names by hand, as a store client's file check would put them back.
    void swapByHand() const;

    TempFolder root;
    ScopedSettingsStore settings;
    RecordedStart started;
    LauncherState state;
    ScriptedPlayer player;
};

// A mod below the fixture's mod folder with these files (relative paths with backslashes).
ModINFO makeMod(GameFixture& game, const std::string& name, const std::map<std::string, std::string>& files);

// What the launcher has always done, step by step: unpack the language backup into an empty
// scratch folder, copy every ticked mod's files over it, pack the folder. The archive's bytes.
std::string referenceArchive(GameFixture& game, const std::vector<bool>& ticks);

// The records of the fixture's catalogue (state.Mods) that are ticked, in list order.
std::vector<const ModINFO*> tickedMods(const GameFixture& game, const std::vector<bool>& ticks);

} // namespace vk2l::test
