/*
 * Points a session at another game folder and checks the outcome, the session's state and the
 * stored settings together, since a change has to reach both and a refusal neither. The language
 * backup belongs to one game folder, so leaving a swapped game must be reported, and Restore works
 * on it again once the session has returned there.
 */
#include "session_fixture.h"

#include "launch/stored_settings.h"
#include "session/texts.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vk2l {
namespace {

namespace fs = std::filesystem;
using test::SessionFixture;

TEST(GameFolder, AFolderWithoutTheGameIsRefusedAndNeverUsed)
{
    SessionFixture launcher;
    launcher.root.makeFolder("Not a game");
    // The folder exists but is empty, so the refusal comes from the missing game program and not
    // from a missing path.
    const GameFolderOutcome outcome = launcher.session->chooseGameFolder(launcher.root / "Not a game");
    EXPECT_EQ(outcome.result, GameFolderOutcome::Result::NoExecutable);
    EXPECT_EQ(launcher.session->state.GameDir, fs::path(launcher.root / "Game")); // the folder it had
    EXPECT_EQ(readStoredSettings().gameDir, fs::path(launcher.root / "Game"));
    // Backup goes on with the game folder the session kept.
    launcher.backUp();
}

TEST(GameFolder, LeavingASwappedGameSaysItStaysSwappedAndHowToPutItBack)
{
    SessionFixture launcher;
    launcher.backUp();
    sample::makeGame(launcher.root / "Second");
    const GameFolderOutcome outcome = launcher.session->chooseGameFolder(launcher.root / "Second");
    ASSERT_EQ(outcome.result, GameFolderOutcome::Result::Set);
    EXPECT_EQ(outcome.leftSwapped, fs::path(launcher.root / "Game"));
    EXPECT_EQ(readStoredSettings().gameDir, fs::path(launcher.root / "Second"));
    const std::vector<Message> boxes = gameFolderMessages(outcome, "", windowWords());
    // Asserted, because the next line reads the first box and would run past an empty list.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "The game in \"" + launcher.root / "Game" + "\" stays swapped: its language backup belongs "
                             "to it, and the launcher now uses the new folder. To put that game back, set the VK2 dir to \""
                                 + launcher.root / "Game" + "\" and press \"Restore\".");
    // Back in the first game, Restore puts it back.
    ASSERT_EQ(launcher.session->chooseGameFolder(launcher.root / "Game").result, GameFolderOutcome::Result::Set);
    // The earlier switch to the second folder must have left the first game's backup usable.
    EXPECT_EQ(launcher.session->restore().result, GameResult::Done);
}

} // namespace
} // namespace vk2l
