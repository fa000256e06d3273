// "Add mod..." and "Remove mod" in the real window: the chooser opens in the player's downloads,
// then where he last took an archive from; a top folder the layout rule cannot place is asked
// about; Remove (its menu entry, or the Delete key on the list) asks, moves the folder to the
// trash and takes the mod out of the selection.

#include "app/mod_launcher_page.h"
#include "app_helpers.h"
#include "launch/launcher_settings.h"
#include "launcher_fixture.h"
#include "made_archive.h"
#include "player_input.h"
#include "support/recorded_start.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace vk2l::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* chooserTitle = "Downloaded mod archives to install";

// The launcher with the game backed up, a mod folder, and a home of the test's own: its
// downloads folder and its trash.
struct AddRemoveFixture {
    AddRemoveFixture()
        : home("HOME", launcher.root / "home"), config("XDG_CONFIG_HOME", launcher.root / "home/.config"),
          data("XDG_DATA_HOME", launcher.root / "home/.local/share")
    {
        launcher.installGame();
        launcher.backUpGame();
        launcher.rememberString(setting::VK2InstallDir, launcher.gameDir());
        launcher.rememberString(setting::MODDir, launcher.modDir());
        launcher.root.makeFolder("Mods");
    }
    fs::path archive(const std::string& relative, const std::vector<MadeEntry>& entries) const
    {
        const fs::path file = fs::path(launcher.root / relative);
        fs::create_directories(file.parent_path());
        makeArchive(file, MadeFormat::ZipDeflated, entries);
        return file;
    }
    LauncherFixture launcher;
    ScopedEnvironment home;
    ScopedEnvironment config;
    ScopedEnvironment data;
};

TEST(AddAndRemoveMod, AddModStartsInTheDownloadsThenWhereTheLastArchiveCameFromAndAsksWhatTheRuleCannotTell)
{
    AddRemoveFixture fixture;
    LauncherFixture& launcher = fixture.launcher;
    const std::string downloads = launcher.root / "home/Downloads";
    // One of the game's own top folders, holding the mod's readme: a wrapper, or the mod's own?
    const fs::path first = fixture.archive("elsewhere/Dialogue Fix.zip",
                                           test::files({{"dialogue/readme.txt", "Fix"}, {"dialogue/text1.txt", "fixed"}}));
    const fs::path second = fixture.archive("elsewhere/Town.zip", test::files({{"dialogue/town/text2.txt", "town"}}));
    TLauncher& window = launcher.start();
    ASSERT_TRUE(showActive(window));

    launcher.player.answerFile(first).expect(Player::Kind::Question,
                                             "Everything in \"Dialogue Fix.zip\" lies in the folder \"dialogue\", and the "
                                             "launcher cannot tell whether it belongs to the mod.\r\nKeep it as the mod's "
                                             "own folder? No drops it, and its contents become the mod.",
                                             Player::Answer::No);
    click(window.modPage->addModButton);
    EXPECT_EQ(launcher.root.read("Mods/[VK2L]Dialogue Fix/text1.txt"), "fixed");
    EXPECT_EQ(launcher.root.read("Mods/[VK2L]Dialogue Fix/readme.txt"), "Fix");
    EXPECT_NE(logText(window).find("Files that replace one of the game's: 0 of 2. Top folders: none. The archive's "
                                   "top folder \"dialogue\" was dropped as a wrapper."),
              std::string::npos)
        << logText(window);

    // The second one lies in the game's own folder and holds nothing of a wrapper: no question.
    launcher.player.answerFile(second);
    click(window.modPage->addModButton);
    EXPECT_EQ(launcher.root.read("Mods/[VK2L]Town/dialogue/town/text2.txt"), "town");
    EXPECT_NE(logText(window).find("Files that replace one of the game's: 1 of 1. Top folders: \"dialogue\"."),
              std::string::npos)
        << logText(window);

    const std::vector<std::string> opened = launcher.player.chooserTitles();
    EXPECT_EQ(opened, (std::vector<std::string>{std::string(chooserTitle) + " [" + downloads + "]",
                                                std::string(chooserTitle) + " [" + (launcher.root / "elsewhere") + "]"}));
    launcher.player.verifyDone();
}

TEST(AddAndRemoveMod, ACancelledInstallLeavesNothingButItsLineInTheLog)
{
    AddRemoveFixture fixture;
    LauncherFixture& launcher = fixture.launcher;
    const fs::path zip = fixture.archive("Downloads/Sky.zip", test::files({{"art/sky.tex", "sky"}}));
    TLauncher& window = launcher.start();
    launcher.player.answerFile(zip).cancelNextTask();
    window.modPage->addModButton->click();
    EXPECT_FALSE(fs::exists(launcher.modDir() + "/[VK2L]Sky"));
    EXPECT_EQ(logLines(window), std::vector<std::string>{"Install of \"Sky.zip\" cancelled: nothing of it was installed."});
    launcher.player.verifyDone();
}

TEST(AddAndRemoveMod, RemoveModAsksMovesTheFolderToTheTrashAndTheModLeavesTheSelection)
{
    AddRemoveFixture fixture;
    LauncherFixture& launcher = fixture.launcher;
    launcher.root.write("Mods/[VK2L]Sky/art/sky.tex", "sky");
    launcher.root.write("Mods/[VK2L]Stars/art/stars.tex", "stars");
    launcher.rememberString(setting::Selectedmods, "Sky\rStars\r");
    TLauncher& window = launcher.start();
    ASSERT_TRUE(showActive(window));
    ModLauncherPage& page = *window.modPage;
    const std::string folder = launcher.modDir() + "/[VK2L]Sky";
    const std::string question = "Remove the mod \"Sky\"? Its folder \"" + folder + "\" goes to the trash.";

    // No keeps it, ticked.
    page.modList->setFocus(Qt::OtherFocusReason);
    select(window, "Sky");
    launcher.player.expect(Player::Kind::Question, question, Player::Answer::No);
    press(&window, Qt::Key_Delete);
    EXPECT_TRUE(fs::exists(folder + "/art/sky.tex"));
    EXPECT_EQ(tickedMods(window), (std::vector<std::string>{"Sky", "Stars"}));

    // Yes, through the key again: the folder waits in the trash, the list and the selection lose it.
    launcher.player.expect(Player::Kind::Question, question, Player::Answer::Yes);
    press(&window, Qt::Key_Delete);
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(launcher.root.read("home/.local/share/Trash/files/[VK2L]Sky/art/sky.tex"), "sky");
    EXPECT_EQ(rowOf(window, "Sky"), -1);
    EXPECT_EQ(tickedMods(window), std::vector<std::string>{"Stars"});
    EXPECT_NE(logText(window).find("Removed the mod \"Sky\" (\"" + folder + "\"): its folder is in the trash."),
              std::string::npos)
        << logText(window);

    // The menu's entry does the same.
    select(window, "Stars");
    launcher.player.expectStartingWith(Player::Kind::Question, "Remove the mod \"Stars\"?", Player::Answer::Yes);
    page.removeModAction->trigger();
    EXPECT_EQ(page.modList->count(), 0);
    launcher.player.verifyDone();
    launcher.close();
    EXPECT_EQ(launcher.start().modPage->modList->count(), 0);
}

TEST(AddAndRemoveMod, ALaunchWhoseTickedModIsGoneSaysSoBeforeItRebuilds)
{
    AddRemoveFixture fixture;
    LauncherFixture& launcher = fixture.launcher;
    launcher.root.write("Mods/[VK2L]Sky/art/sky.tex", "sky");
    launcher.root.write("Mods/[VK2L]Stars/art/stars.tex", "stars");
    launcher.rememberString(setting::Selectedmods, "Sky\rStars\r");
    RecordedStart runner(launcher.root);
    TLauncher& window = launcher.start();
    ASSERT_TRUE(showActive(window));

    fs::remove_all(launcher.modDir() + "/[VK2L]Stars"); // by the file manager, behind the window's back
    window.modPage->launchButton->click();
    EXPECT_NE(runner.record(), "");
    const std::string memo = logText(window);
    const std::size_t said = memo.find("The selection names a mod that is gone from the mod folder: \"Stars\". The launch "
                                       "goes on without it.");
    ASSERT_NE(said, std::string::npos) << memo;
    launcher.player.verifyDone();
}

} // namespace
} // namespace vk2l::test
