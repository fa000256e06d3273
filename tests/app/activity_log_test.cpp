// The activity log panel of the real window: what the actions did stays there whatever the player
// selects, filters or reads again, Cancel leaves its line, the window and vk2l-cli write one file,
// and a file that cannot be written is said once while the actions go on.

#include "app/mod_launcher_page.h"
#include "app_helpers.h"
#include "launch/launcher_settings.h"
#include "launcher_fixture.h"
#include "player_input.h"
#include "support/recorded_start.h"
#include "support/run_program.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace vk2l::test {
namespace {

namespace fs = std::filesystem;

// The sample game backed up, both folders remembered, and two mods with readmes.
struct LoggedLauncher {
    // The log tests share this start: the backup and both remembered folders are in place before a
    // window opens, so a test can launch or restore at once and the log begins with the test's own
    // actions.
    LoggedLauncher() : runner(launcher.root)
    {
        launcher.installGame();
        launcher.backUpGame();
        launcher.rememberString(setting::VK2InstallDir, launcher.gameDir());
        launcher.rememberString(setting::MODDir, launcher.modDir());
        launcher.root.write("Mods/[VK2L]Alpha/art/alpha.tex", "alpha");
        launcher.root.write("Mods/[VK2L]Alpha/readme.txt", "Alpha's readme\r\n");
        launcher.root.write("Mods/[VK2L]Beta/art/beta.tex", "beta");
        launcher.root.write("Mods/[VK2L]Beta/readme.txt", "Beta's readme\r\n");
    }
    // The lines of the shared file, without their times.
    std::vector<std::string> fileLines() const
    {
        std::vector<std::string> texts;
        // The stamp is 10 characters of date, 8 of time and 5 of zone, each followed by a space:
        // 10+1+8+1+5+1 = 26. A line shorter than that makes substr throw, which fails the test.
        for (const std::string& line : outputLines(readFile(launcher.logFile())))
            texts.push_back(line.substr(26)); // "2027-01-02 20:42:51 +0100 "
        return texts;
    }
    // Declared before runner, because members are built in this order and runner's constructor
    // takes launcher.root.
    LauncherFixture launcher;
    RecordedStart runner;
};

// Four clicks give two lines: the two answered choosers leave one each, the two given nullopt
// leave none. The game folder chosen is the one the fixture already remembered, so setting the
// same folder again still counts as an action.
TEST(ActivityLogPanel, EachFolderThePlayerSetsIsALineAndACancelledChooserNone)
{
    LoggedLauncher fixture;
    TLauncher& window = fixture.launcher.start();
    ASSERT_TRUE(showActive(window));
    fixture.launcher.root.makeFolder("Other mods");
    fixture.launcher.player.answerFolder(fs::path(fixture.launcher.root / "Other mods"));
    window.modPage->setModDirButton->click();
    fixture.launcher.player.answerFolder(fs::path(fixture.launcher.gameDir()));
    window.modPage->setGameDirButton->click();
    fixture.launcher.player.answerFolder(std::nullopt);
    window.modPage->setGameDirButton->click();
    fixture.launcher.player.answerFolder(std::nullopt);
    window.modPage->setModDirButton->click();
    fixture.launcher.player.verifyDone();
    EXPECT_EQ(logLines(window), (std::vector<std::string>{
                                    "Mod folder set: \"" + (fixture.launcher.root / "Other mods") + "\"",
                                    "Game folder set: \"" + fixture.launcher.gameDir() + "\""}));
    EXPECT_EQ(fixture.fileLines(), logLines(window));
}

TEST(ActivityLogPanel, ALaunchsLineStaysWhateverIsSelectedFilteredOrReadAgain)
{
    LoggedLauncher fixture;
    TLauncher& window = fixture.launcher.start();
    ASSERT_TRUE(showActive(window));
    tick(window, "Alpha");
    window.modPage->launchButton->click();
    ASSERT_NE(fixture.runner.record(), "");
    const std::vector<std::string> launched = logLines(window);
    ASSERT_EQ(launched.size(), 1u);
    // rfind with position 0 can match only at the start, so this checks a prefix; what follows
    // "archive " is left open.
    EXPECT_EQ(launched[0].rfind("Game started: morva2.exe, 1 mod, archive ", 0), 0u) << launched[0];

    select(window, "Beta");
    EXPECT_EQ(memoText(window), "Beta's readme") << "the readme box holds the readme only";
    QTest::keyClicks(window.modPage->filterEdit, "alp");
    ASSERT_EQ(window.modPage->filterEdit->text(), "alp");
    select(window, "Alpha");
    EXPECT_EQ(memoText(window), "Alpha's readme");
    window.modPage->refreshAction->trigger();
    // The count covers the whole mod folder: 2 mods, although the filter was set to "alp", which
    // fits Alpha and not Beta. The launch's line must still stand first, with the new one below
    // it.
    EXPECT_EQ(logLines(window), (std::vector<std::string>{launched[0], "Mods read again: 2 mods"}));
    EXPECT_EQ(memoText(window).find("Game started"), std::string::npos) << memoText(window);
    EXPECT_EQ(fixture.fileLines(), logLines(window)) << "the same lines in the file";

    // A long session: the newest line is the one in view.
    for (int i = 0; i < 20; ++i)
        window.modPage->refreshAction->trigger();
    const QScrollBar& bar = *window.modPage->logPanel->verticalScrollBar();
    // Checked first because a panel whose lines all fit has a maximum of 0, and the comparison of
    // value with maximum would then hold without any scrolling.
    EXPECT_GT(bar.maximum(), 0);
    EXPECT_EQ(bar.value(), bar.maximum());
    fixture.launcher.player.verifyDone();
}

TEST(ActivityLogPanel, ACancelledLaunchOrBackupLeavesItsLine)
{
    LoggedLauncher fixture;
    TLauncher& window = fixture.launcher.start();
    tick(window, "Alpha");
    // Read before the click, so that the comparison afterwards shows the cancelled launch left the
    // archive's bytes alone.
    const std::string archive = fixture.launcher.root.read("Game/W32ENSND.POD");
    fixture.launcher.player.cancelNextTask();
    window.modPage->launchButton->click();
    EXPECT_EQ(fixture.launcher.root.read("Game/W32ENSND.POD"), archive) << "the game's archive as it was";
    EXPECT_EQ(logLines(window), std::vector<std::string>{"Launch! cancelled: the game was not started."});

    // Qt's click() does nothing on a disabled button, so the button is enabled by hand to make
    // sure the restore is reached and can be cancelled.
    window.modPage->restoreButton->setEnabled(true);
    fixture.launcher.player.cancelNextTask();
    window.modPage->restoreButton->click();
    EXPECT_EQ(logLines(window).back(), "Restore cancelled: nothing was changed.");
    EXPECT_EQ(fixture.fileLines(), logLines(window));
    fixture.launcher.player.verifyDone();
}

TEST(ActivityLogPanel, AFoldedLogStaysFoldedAfterARestart)
{
    LoggedLauncher fixture;
    TLauncher& window = fixture.launcher.start();
    ASSERT_TRUE(showActive(window));
    click(window.modPage->logShownBox);
    EXPECT_TRUE(window.modPage->logPanel->isHidden());
    fixture.launcher.close();

    // The second window has to take the folded state from what the first one stored. isHidden
    // tells the panel's own state even before its window is shown, while isVisible also needs
    // every parent shown, hence showActive before the unfolding is checked.
    TLauncher& again = fixture.launcher.start();
    EXPECT_FALSE(again.modPage->logShownBox->isChecked());
    EXPECT_TRUE(again.modPage->logPanel->isHidden());
    ASSERT_TRUE(showActive(again));
    click(again.modPage->logShownBox);
    EXPECT_TRUE(again.modPage->logPanel->isVisible());
    fixture.launcher.close();
    // A third start shows that unfolding is remembered too, not only folding.
    EXPECT_TRUE(fixture.launcher.start().modPage->logShownBox->isChecked());
    fixture.launcher.player.verifyDone();
}

#ifdef VK2L_CLI_PATH
TEST(ActivityLogPanel, TheWindowAndVk2lCliWriteOneHistory)
{
    LoggedLauncher fixture;
    LauncherFixture& launcher = fixture.launcher;
    // vk2l-cli as installed beside the window: its language backup is the window's.
    // A link where the build and the temporary folder share a file system, else a copy.
    std::error_code linked;
    // The error_code overload reports a failed link in linked instead of throwing, which leaves
    // the copy below as the way on.
    fs::create_hard_link(VK2L_CLI_PATH, launcher.root / "Launcher/vk2l-cli", linked);
    if (linked)
        fs::copy_file(VK2L_CLI_PATH, launcher.root / "Launcher/vk2l-cli");
    const std::string cli = launcher.root / "Launcher/vk2l-cli";
    const std::string output = launcher.root.makeFolder("cli-run");

    TLauncher& window = launcher.start();
    launcher.player.expectSuccess("W32ENsnd.pod and language.pod swapped.\r\nOriginal language.pod restored.", false);
    // Window, command line and window act in turn, so the file's three lines must come out in that
    // order. A writer that replaced the file or kept its own copy would lose or misplace one of
    // them. The panel ends with the first and third only.
    window.modPage->restoreButton->click();
    const ProgramRun backup = runProgram({cli, "backup"}, output);
    ASSERT_EQ(backup.status, 0) << backup.err;
    window.modPage->refreshAction->trigger();

    const std::vector<std::string> lines = fixture.fileLines();
    ASSERT_EQ(lines.size(), 3u) << readFile(launcher.logFile());
    EXPECT_EQ(lines[0].rfind("Restored: ", 0), 0u) << lines[0];
    // The path in the line begins with the launcher's folder, which shows that the command line
    // keeps its backup beside the window's program.
    EXPECT_EQ(lines[1].rfind("Backup made: language.pod kept as \"" + launcher.launcherDir(), 0), 0u) << lines[1];
    EXPECT_EQ(lines[2], "Mods read again: 2 mods");
    // The panel: this window's own lines.
    EXPECT_EQ(logLines(window), (std::vector<std::string>{lines[0], lines[2]}));
    launcher.player.verifyDone();
}
#endif

TEST(ActivityLogPanel, ALogFileThatCannotBeWrittenLeavesTheActionDoneAndSaysWhyOnce)
{
    LoggedLauncher fixture;
    LauncherFixture& launcher = fixture.launcher;
    // A folder in the log file's place makes every write fail, whatever the user's rights;
    // permission bits would not stop root.
    launcher.root.makeFolder("state/vk2l/launch.log"); // refused to root as well
    TLauncher& window = launcher.start();
    launcher.player.expectSuccess("W32ENsnd.pod and language.pod swapped.\r\nOriginal language.pod restored.", false);
    window.modPage->restoreButton->click();
    // The backup file is gone after a restore, so its absence shows that the action ran through
    // although its line could not be written to the file.
    EXPECT_FALSE(fs::exists(launcher.root / "Launcher/language.backup")) << "restored all the same";
    window.modPage->refreshAction->trigger();

    const std::string file = launcher.logFile();
    const std::vector<std::string> lines = logLines(window);
    // Two actions and one complaint make three lines. The complaint follows the line of the first
    // action that met the failure; repeated for the second action, it would make four.
    ASSERT_EQ(lines.size(), 3u) << logText(window);
    EXPECT_EQ(lines[0].rfind("Restored: ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "The activity log could not be written: Cannot write file \"" + file + "\". Is a directory")
        << lines[1];
    EXPECT_EQ(lines[2], "Mods read again: 2 mods") << "said once";
    launcher.player.verifyDone();
}

} // namespace
} // namespace vk2l::test
