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

// Drives the real window through a scripted player to check which game folder it works on. Each
// test prepares a backed-up game and a remembered folder, queues the answers and boxes it expects,
// then clicks a button and compares the window's state and the files on disk. The first offers a
// folder that has no game in it; the second renames the game's folder after the backup and answers
// Restore's question first with No, then with Yes.
TEST(SetGameFolder, AFolderWithoutTheGameIsRefusedAndTheWindowGoesOnWithItsOwn)
{
    LauncherFixture launcher;
    launcher.installGame();
    // The width 1024 is a marker: it is looked for again after Save, to show which file the page's
    // values came from and went to.
    launcher.root.write("Game/system/morva.ini", "[Graphics]\r\ngamePIXX=1024\r\n");
    launcher.backUpGame();
    launcher.rememberString(setting::VK2InstallDir, launcher.gameDir());
    TLauncher& window = launcher.start();
    // The folder exists, so the refusal comes from the missing executable and not from a missing
    // path.
    launcher.root.makeFolder("Not a game");

    // The folder and the error box are queued before the click, because the handler asks for both
    // while click() runs.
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
    // Save writes to a "system" subfolder, so one appearing here would mean that the refused
    // folder had been used.
    EXPECT_FALSE(fs::exists(launcher.root / "Not a game/system"));
}

} // namespace
} // namespace vk2l::test

namespace vk2l::test {
namespace {

// The game folder renamed while swapped: Restore asks whether the game in the new place is the one
// the backup was taken from, and only Yes restores it there.
TEST(SetGameFolder, AGameThatMovedIsRestoredInItsNewPlaceWhenThePlayerSaysSo)
{
    LauncherFixture launcher;
    launcher.installGame();
    // Read before the backup, which swaps the two archives: from then on these bytes are in
    // W32ENSND.POD until Restore swaps them back.
    const std::string language = launcher.root.read("Game/language.pod");
    launcher.backUpGame();
    const std::string moved = launcher.root / "Moved";
    // Renamed only after the backup, so that the backup has recorded the old path. gameDir() still
    // gives that old path in the messages below.
    fs::rename(launcher.gameDir(), moved);
    launcher.rememberString(setting::VK2InstallDir, moved);
    const std::string backup = launcher.root / "Launcher/language.backup";
    const std::string state = "The language backup \"" + backup + "\" was taken from \"" + launcher.gameDir()
                            + "\", which is gone, and the game's archives in \"" + moved
                            + "\" are the ones it recorded: the game was moved or renamed.\r\nTo put it back, press "
                              "\"Restore\" and confirm that this is that game.";
    // Queued before start(), as the warning appears during start-up.
    launcher.player.expectWarning(state);
    TLauncher& window = launcher.start();
    EXPECT_EQ(buttonsOf(window), (Buttons{true, false, true}));

    const std::string question = "The language backup \"" + backup + "\" was taken from \"" + launcher.gameDir()
                               + "\", which is gone. The game's archives in \"" + moved
                               + "\" are the ones it recorded.\r\nIs this the same game, moved or renamed? Yes restores "
                                 "it here.";
    launcher.player.expect(Player::Kind::Question, question, Player::Answer::No);
    // No repeats the start-up warning with one more line.
    launcher.player.expectWarning(state + "\r\nNothing was changed.");
    window.modPage->restoreButton->click();
    launcher.player.verifyDone();
    EXPECT_TRUE(fs::exists(backup));
    // The original language bytes are still under the other archive's name, so the game is still
    // swapped.
    EXPECT_EQ(launcher.root.read("Moved/W32ENSND.POD"), language);

    // The same question must come again: the earlier No is not remembered.
    launcher.player.expect(Player::Kind::Question, question, Player::Answer::Yes);
    launcher.player.expectInformation("W32ENsnd.pod and language.pod swapped.\r\nOriginal language.pod restored.");
    window.modPage->restoreButton->click();
    launcher.player.verifyDone();
    EXPECT_FALSE(fs::exists(backup));
    EXPECT_EQ(launcher.root.read("Moved/language.pod"), language);
    EXPECT_EQ(buttonsOf(window), (Buttons{false, true, false}));
    launcher.close();
}

} // namespace
} // namespace vk2l::test
