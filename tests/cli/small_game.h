#pragma once

#include "cli_fixture.h"
#include "launch/game_state.h"
#include "launch/launcher_settings.h"
#include "sample_game.h"
#include "support/temp_folder.h"

#include <string>

namespace vk2l::test {

// vk2l-cli beside a small sample game (20 language entries, remembered with its code "EN") and one
// mod "Skin": what the tests that cut commands short start from. language is the game's own
// language archive, sound the sound archive's identity, to compare with after every cut.
struct SmallGame {
    CliFixture launcher;
    std::string language;
    std::string sound;

    SmallGame()
    {
        sample::GameOptions small;
        small.languageEntries = 20;
        sample::makeGame(launcher.gameDir(), small);
        launcher.rememberString(setting::VK2InstallDir, launcher.gameDir());
        launcher.rememberString(setting::VK2Language, "EN");
        launcher.makeMod("Skin", {{"art/skin.tex", "a skin"}});
        language = readFile(launcher.gameDir() + "/language.pod");
        sound = launcher.identity(launcher.gameDir() + "/W32ENSND.POD");
    }

    GamePaths paths() const { return {launcher.gameDir(), "EN", launcher.launcherDir(), {}}; }
};

} // namespace vk2l::test
