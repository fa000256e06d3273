// The activity log panel of the real Windows window: what the actions did stays there whatever
// the player selects, filters or reads again, it folds away by its mnemonic, and a log file that
// cannot be written is said once while the actions go on.

#include "session/texts.h"
#include "support/run_program.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vk2l::test {
namespace {

namespace fs = std::filesystem;

// A backed-up game and two mods, put in place before any window starts. The tests address the mods
// by index: 0 is Alpha, 1 is Beta.
struct LoggedWindow {
    LoggedWindow()
    {
        launcher.installBackedUpGame(runner);
        launcher.root.write("Mods/[VK2L]Alpha/art/alpha.tex", "alpha");
        launcher.root.write("Mods/[VK2L]Alpha/readme.txt", "Alpha's readme\r\n");
        launcher.root.write("Mods/[VK2L]Beta/art/beta.tex", "beta");
        launcher.root.write("Mods/[VK2L]Beta/readme.txt", "Beta's readme\r\n");
    }
    // Takes the mod's index, not its row: rowOf() finds the row, which can differ from the index
    // while a filter hides other mods.
    void select(win::LauncherWindow& window, std::size_t mod)
    {
        window.modPage.modList.setCurrentRow(window.modPage.modList.rowOf(mod));
        window.onModSelected(mod); // what the list's change of its current row reaches
    }
    // Cuts the time stamp off each line so that the file can be compared with the panel: 11
    // characters of date, 9 of time and 6 of zone, each with its space, make 26. A line shorter
    // than that makes substr throw.
    std::vector<std::string> fileLines() const
    {
        std::vector<std::string> texts;
        for (const std::string& line : outputLines(readFile(launcher.logFile().string())))
            texts.push_back(line.substr(26)); // "2027-01-02 20:42:51 +0100 "
        return texts;
    }
    WindowFixture launcher;
    // Has to stay declared after launcher: members are initialised in order of declaration, and
    // this one needs launcher.root.
    RecordedStart runner{launcher.root};
};

// Screen coordinates, so the places of different controls, and of the same control before and
// after a restart, can be compared directly.
RECT placeOf(HWND control)
{
    RECT place{};
    GetWindowRect(control, &place);
    return place;
}

TEST(ActivityLogPanel, EachFolderThePlayerSetsIsALineAndACancelledChooserNone)
{
    LoggedWindow fixture;
    win::LauncherWindow& window = fixture.launcher.start();
    fixture.launcher.root.makeFolder("Other mods");
    const fs::path otherMods = fixture.launcher.root / "Other mods";
    // Each answer is queued before its click, because the chooser asks for it while the click is
    // being handled.
    fixture.launcher.player.answerFolder(otherMods);
    click(window.modPage.setModDirButton.hwnd());
    fixture.launcher.player.answerFolder(fixture.launcher.gameDir());
    click(window.modPage.setGameDirButton.hwnd());
    // An empty answer is a cancelled chooser. Both buttons get one, and the log must still hold
    // just the two lines of the folders really set.
    fixture.launcher.player.answerFolder(std::nullopt);
    click(window.modPage.setGameDirButton.hwnd());
    fixture.launcher.player.answerFolder(std::nullopt);
    click(window.modPage.setModDirButton.hwnd());
    fixture.launcher.player.verifyDone();
    EXPECT_EQ(logLines(window), (std::vector<std::string>{"Mod folder set: \"" + otherMods.string() + "\"",
                                                          "Game folder set: \"" + fixture.launcher.gameDir().string() + "\""}));
    EXPECT_EQ(fixture.fileLines(), logLines(window));
    fixture.launcher.close();
}

TEST(ActivityLogPanel, ALaunchsLineStaysWhateverIsSelectedFilteredOrReadAgain)
{
    LoggedWindow fixture;
    win::LauncherWindow& window = fixture.launcher.start();
    tickMod(window, "Alpha");
    click(window.modPage.launchButton.hwnd());
    EXPECT_NE(fixture.runner.record(), "");
    const std::vector<std::string> launched = logLines(window);
    // An assertion that stops the test, since launched[0] is read next and must exist.
    ASSERT_EQ(launched.size(), 1u);
    // rfind with position 0 matches at the very start or not at all, so this checks the beginning
    // of the line and leaves the archive's name open.
    EXPECT_EQ(launched[0].rfind("Game started: morva2.exe, 1 mod, archive ", 0), 0u) << launched[0];

    fixture.select(window, 1);
    EXPECT_EQ(memoText(window), "Beta's readme") << "the readme box holds the readme only";
    SetWindowTextW(window.modPage.filterEdit.hwnd(), L"alp");
    EXPECT_EQ(window.modPage.modList.rowCount(), 1);
    fixture.select(window, 0);
    EXPECT_EQ(memoText(window), "Alpha's readme");
    // Read again with the filter still set: the line counts both mods although the list shows one
    // row.
    window.onMenuCommand(win::ModLauncherPage::Refresh1);
    EXPECT_EQ(logLines(window), (std::vector<std::string>{launched[0], "Mods read again: 2 mods"}));
    EXPECT_EQ(memoText(window).find("Game started"), std::string::npos) << memoText(window);
    EXPECT_EQ(fixture.fileLines(), logLines(window)) << "the same lines in the file";
    fixture.launcher.player.verifyDone();
}

TEST(ActivityLogPanel, AltGFoldsTheLogAwayTheListTakesItsRoomAndARestartKeepsIt)
{
    LoggedWindow fixture;
    win::LauncherWindow& window = fixture.launcher.start();
    // Both places are measured before folding, as the base for every later comparison in this
    // test.
    const RECT list = placeOf(window.modPage.modList.hwnd());
    const RECT log = placeOf(window.modPage.logPanel.hwnd());
    ASSERT_TRUE(IsWindowVisible(window.modPage.logPanel.hwnd()));
    ASSERT_GT(log.bottom - log.top, 40) << "a few lines high";
    EXPECT_GE(log.top, list.bottom) << "below the list";

    pressKey(window, 'G', {.alt = true});
    EXPECT_FALSE(window.modPage.logShownBox.checked());
    EXPECT_FALSE(IsWindowVisible(window.modPage.logPanel.hwnd()));
    const RECT folded = placeOf(window.modPage.modList.hwnd());
    EXPECT_EQ(folded.top, list.top);
    // If the log is 100 pixels high with a gap of 6 above it, the list's bottom moves down by 106,
    // which is more than the log's height alone.
    EXPECT_GT(folded.bottom - list.bottom, log.bottom - log.top) << "the log's room and its gap";

    // Folded it stays, after a restart too.
    fixture.launcher.close();
    win::LauncherWindow& restarted = fixture.launcher.start();
    EXPECT_FALSE(restarted.modPage.logShownBox.checked());
    EXPECT_FALSE(IsWindowVisible(restarted.modPage.logPanel.hwnd()));

    pressKey(restarted, 'G', {.alt = true});
    EXPECT_TRUE(IsWindowVisible(restarted.modPage.logPanel.hwnd()));
    const RECT again = placeOf(restarted.modPage.modList.hwnd());
    // Compared with the first window's list, so this also needs the restarted window to open at
    // the same place and size.
    EXPECT_EQ(again.bottom, list.bottom);
}

TEST(ActivityLogPanel, ALogFileThatCannotBeWrittenLeavesTheActionDoneAndSaysWhyOnce)
{
    LoggedWindow fixture;
    WindowFixture& launcher = fixture.launcher;
    // Made before the start, so that every attempt to open the log for writing fails: a folder
    // cannot be opened as a file to write.
    fs::create_directories(launcher.logFile()); // a folder in its place
    win::LauncherWindow& window = launcher.start();
    launcher.player.expectSuccess("W32ENsnd.pod and language.pod swapped.\r\nOriginal language.pod restored.", false);
    click(window.modPage.restoreButton.hwnd());
    EXPECT_FALSE(fs::exists(launcher.root / "Launcher/language.backup")) << "restored all the same";
    window.onMenuCommand(win::ModLauncherPage::Refresh1);

    const std::vector<std::string> lines = logLines(window);
    // The restore, the failed write and the refresh give one line each. A failure reported again
    // at the refresh would make a fourth.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("Restored: ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("The activity log could not be written: Cannot write file \"" + launcher.logFile().string()
                                 + "\". ",
                             0),
              0u)
        << lines[1];
    // The fixed words, quotes and spaces around the path take 61 characters, so passing 72 means a
    // reason of at least 12 characters follows.
    EXPECT_GT(lines[1].size(), 72 + launcher.logFile().string().size()) << "the system's reason: " << lines[1];
    EXPECT_EQ(lines[2], "Mods read again: 2 mods") << "said once";
    launcher.player.verifyDone();
}

} // namespace
} // namespace vk2l::test
