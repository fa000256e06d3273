// "Launch!" through the session: the conflict question, the rebuild under the lock, the game's
// start, and the executable loop.

#include "session_fixture.h"

#include "launch/conflict_check.h"
#include "launch/launch_fingerprint.h"
#include "platform/fs/file_stamp.h"
#include "pod/tpod.h"
#include "session/texts.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vk2l {
namespace {

namespace fs = std::filesystem;
using test::SessionFixture;

TEST(SessionLaunch, TheWholeCycleFromBackupToRestore)
{
    SessionFixture launcher;
    const std::string language = launcher.root.read("Game/language.pod");
    launcher.backUp();
    launcher.addMod("Skin", {{"EN/text0.dlg", "a new line"}, {"art/skin.tex", "skin"}});
    launcher.addMod("Other", {{"ui/x.tex", "x"}});

    const LaunchOutcome outcome = launcher.session->launch({true, true}, {});
    EXPECT_EQ(outcome.result, LaunchOutcome::Result::Started);
    // The game has no working folder of its own: it starts in the launcher's.
    EXPECT_EQ(launcher.started.record(), "argc=1\narg=" + launcher.root / "Game/morva2.exe" + "\ncwd="
                                             + launcher.root / "Launcher" + "\n");
    TPOD built;
    ASSERT_TRUE(built.Open(launcher.root / "Game/w32ENsnd.pod"));
    EXPECT_EQ(built.count, 302u); // the backup's 300 entries and the two new files
    built.Close();

    EXPECT_EQ(launcher.session->restore().result, GameResult::Done);
    EXPECT_EQ(launcher.root.read("Game/language.pod"), language);
}

TEST(SessionLaunch, ALaunchWithNothingChangedStartsTheGameOnTheArchiveItFindsUntilBackupOrRestore)
{
    SessionFixture launcher;
    launcher.backUp();
    launcher.addMod("Skin", {{"art/skin.tex", "skin"}});
    const fs::path archive = launcher.root / "Game/w32ENsnd.pod";
    const fs::path record = lastLaunchPath(launcher.root / "Launcher");
    ASSERT_FALSE(launcher.session->launch({true}, {}).archiveUpToDate);
    const std::optional<FileStamp> written = fileStamp(archive);

    launcher.started.forget();
    const LaunchOutcome again = launcher.session->launch({true}, {});
    EXPECT_EQ(again.result, LaunchOutcome::Result::Started);
    EXPECT_TRUE(again.archiveUpToDate);
    EXPECT_EQ(fileStamp(archive), written);
    EXPECT_NE(launcher.started.record(), ""); // the game started again, on the archive it found

    LaunchOptions rebuild;
    rebuild.rebuild = true;
    const LaunchOutcome forced = launcher.session->launch({true}, rebuild);
    EXPECT_EQ(forced.result, LaunchOutcome::Result::Started);
    EXPECT_FALSE(forced.archiveUpToDate);
    EXPECT_NE(fileStamp(archive), written);

    // Restore drops the record; after Backup the archive is rebuilt.
    ASSERT_TRUE(fs::exists(record));
    EXPECT_EQ(launcher.session->restore().result, GameResult::Done);
    EXPECT_FALSE(fs::exists(record));
    launcher.backUp();
    EXPECT_FALSE(launcher.session->launch({true}, {}).archiveUpToDate);
    EXPECT_TRUE(launcher.session->launch({true}, {}).archiveUpToDate);
}

TEST(SessionLaunch, StoppingAtTheConflictQuestionTouchesNothing)
{
    SessionFixture launcher;
    launcher.backUp();
    launcher.addMod("Alpha", {{"art/x.tex", "a"}});
    launcher.addMod("Beta", {{"ART/X.TEX", "b"}});
    const std::string before = launcher.root.read("Game/w32ENsnd.pod");
    launcher.player.expect(Player::Kind::Warning,
                           "Conflicts detected between :\r\n- BETA and ALPHA\r\n\r\nDo you want to continue anyway?",
                           Player::Answer::No);
    EXPECT_EQ(launcher.session->launch({true, true}, {}).result, LaunchOutcome::Result::Stopped);
    EXPECT_EQ(launcher.root.read("Game/w32ENsnd.pod"), before);
    EXPECT_FALSE(fs::exists(launcher.root / "start-record")); // nothing was started
}

TEST(SessionLaunch, AGameThatCannotBeLaunchedAsksNoQuestionFirst)
{
    SessionFixture launcher;
    launcher.addMod("Alpha", {{"art/x.tex", "a"}});
    launcher.addMod("Beta", {{"ART/X.TEX", "b"}});
    // Not backed up: the launch is refused; asking about the clash first would ask in vain.
    const LaunchOutcome outcome = launcher.session->launch({true, true}, {});
    EXPECT_EQ(outcome.result, LaunchOutcome::Result::Refused);
    EXPECT_EQ(outcome.rebuild.result, GameResult::NotSwapped);
    EXPECT_EQ(gameOutcomeMessage(outcome.rebuild, GameAction::Launch, windowWords()).text,
              "The game's archives are not swapped, so there is nothing for a launch to rebuild: press \"Backup\" first.");
}

TEST(SessionLaunch, TheGameFolderIsAskedForAgainUntilItHoldsTheGameOrThePlayerGivesUp)
{
    SessionFixture launcher;
    launcher.backUp();
    fs::remove(launcher.root / "Game/morva2.exe");
    int asked = 0;
    const LaunchOutcome gaveUp = launcher.session->launch({}, {true, [&] { return ++asked < 2; }});
    EXPECT_EQ(gaveUp.result, LaunchOutcome::Result::NoGameProgram);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(fs::exists(launcher.root / "start-record")); // nothing was started

    // A folder with both programs starts "morva2.exe".
    launcher.root.write("Game/vk2.exe", "MZ");
    launcher.started.placeGame(launcher.root / "Game/morva2.exe");
    EXPECT_EQ(launcher.session->launch({}, {}).result, LaunchOutcome::Result::Started);
    EXPECT_NE(launcher.started.record().find("arg=" + launcher.root / "Game/morva2.exe" + "\n"), std::string::npos);
}

} // namespace
} // namespace vk2l
