// "Set VK2 dir" in the window: a folder without the game is refused and never used.

#include "app/configuration_page.h"
#include "app/mod_launcher_page.h"
#include "app_helpers.h"
#include "launch/launcher_settings.h"
#include "launcher_fixture.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace vk2l::test {
namespace {

namespace fs = std::filesystem;

TEST(SetGameFolder, AFolderWithoutTheGameIsRefusedAndTheWindowGoesOnWithItsOwn)
{
    LauncherFixture launcher;
    launcher.installGame();
    launcher.root.write("Game/system/morva.ini", "[Graphics]\r\ngamePIXX=1024\r\n");
    launcher.backUpGame();
    launcher.rememberString(setting::VK2InstallDir, launcher.gameDir());
    TLauncher& window = launcher.start();
    launcher.root.makeFolder("Not a game");

    launcher.player.answerFolder(launcher.root / "Not a game");
    launcher.player.expectError("Could not find Velkaranth 2 executable!");
    window.modPage->setGameDirButton->click();
    EXPECT_EQ(window.state().GameDir, fs::path(launcher.gameDir()));
    EXPECT_EQ(buttonsOf(window), (Buttons{true, false, true}));

    // The settings page's Save writes the game's own file, of the folder the window kept.
    launcher.player.expectInformation("Morva.ini updated.");
    window.configurationPage->saveButton->click();
    launcher.player.verifyDone();
    EXPECT_NE(launcher.root.read("Game/system/morva.ini").find("gamePIXX=1024"), std::string::npos);
    EXPECT_FALSE(fs::exists(launcher.root / "Not a game/system"));
}

} // namespace
} // namespace vk2l::test
