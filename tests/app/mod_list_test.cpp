#include "app/mod_launcher_page.h"
#include "app_helpers.h"
#include "launch/launcher_settings.h"
#include "launcher_fixture.h"
#include "platform/store/registry.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>

#include <gtest/gtest.h>

namespace vk2l::test {
namespace {

// A launcher whose earlier run remembered the mod folder and the game (backed up already, so
// that start-up has nothing to warn about).
struct ModListFixture {
    ModListFixture()
    {
        launcher.installGame();
        launcher.backUpGame();
        launcher.rememberString(setting::VK2InstallDir, launcher.gameDir());
        launcher.rememberString(setting::MODDir, launcher.modDir());
    }

    void mod(const std::string& folder, const std::string& readme = {}, const std::string& screenshot = {})
    {
        launcher.root.write("Mods/" + folder + "/art/file.tex", folder);
        if (!readme.empty())
            launcher.root.write("Mods/" + folder + "/readme.txt", readme);
        if (!screenshot.empty())
            launcher.root.write("Mods/" + folder + "/shot.jpg", screenshot);
    }

    LauncherFixture launcher;
};

TEST(ModList, StartUpListsTheModsAndTicksTheRememberedOnes)
{
    ModListFixture fixture;
    for (const char* mod : {"[VK2L]Foo", "[VK2L]Bar", "[vk2l]Baz", "Untagged"})
        fixture.mod(mod);
    fixture.launcher.rememberString(setting::Selectedmods, "Foo\rMissing\rBaz\r");
    TLauncher& window = fixture.launcher.start();
    EXPECT_EQ(tickedMods(window), (std::vector<std::string>{"Baz", "Foo"}));
    EXPECT_EQ(window.modPage->modList->count(), 3);
    EXPECT_EQ(memoText(window), "Welcome to the Velkaranth 2 MOD Launcher.\nYou have 3 mods in your mod dir.");
}

TEST(ModList, ThePreviewShowsTheReadmeAndTheScreenshotAtFullHeightCentred)
{
    ModListFixture fixture;
    fixture.mod("[VK2L]Square", "Square mod\r\nsecond line\r\n", jpegBytes(400, 400, 0x2080F0));
    fixture.mod("[VK2L]Plain");
    fixture.mod("[VK2L]Broken", "", "not a JPEG at all");
    TLauncher& window = fixture.launcher.start();
    ModLauncherPage& page = *window.modPage;

    select(window, "Square");
    EXPECT_EQ(memoText(window), "Square mod\nsecond line");
    ASSERT_TRUE(page.screenshotView->isVisibleTo(&page));
    EXPECT_FALSE(page.noScreenshotLabel->isVisibleTo(&page));
    const QImage shown = page.screenshotView->pixmap().toImage();
    ASSERT_EQ(shown.size(), QSize(329, 247));
    const QColor face = page.palette().color(QPalette::Button);
    EXPECT_EQ(shown.pixelColor(20, 120), face);  // the bar left of the 247-pixel-wide picture
    EXPECT_EQ(shown.pixelColor(300, 120), face); // and right of it
    const QColor middle = shown.pixelColor(164, 120);
    EXPECT_NEAR(middle.blue(), 0xF0, 8);
    EXPECT_NEAR(middle.red(), 0x20, 8);

    for (const char* mod : {"Plain", "Broken"}) {
        SCOPED_TRACE(mod);
        select(window, mod);
        EXPECT_EQ(memoText(window), "");
        EXPECT_FALSE(page.screenshotView->isVisibleTo(&page));
        EXPECT_TRUE(page.noScreenshotLabel->isVisibleTo(&page));
    }
    // No selected item: nothing changes.
    page.modList->setCurrentRow(-1);
    EXPECT_TRUE(page.noScreenshotLabel->isVisibleTo(&page));
}

TEST(ModList, TicksSurviveARefreshButNotUnselectAllBeforeIt)
{
    ModListFixture fixture;
    for (const char* mod : {"[VK2L]Foo", "[VK2L]Bar"})
        fixture.mod(mod);
    TLauncher& window = fixture.launcher.start();
    tick(window, "Foo");
    fixture.mod("[VK2L]Added");
    window.modPage->refreshAction->trigger();
    EXPECT_EQ(window.modPage->modList->count(), 3);
    EXPECT_EQ(tickedMods(window), std::vector<std::string>{"Foo"});

    window.modPage->unselectAllAction->trigger();
    window.modPage->refreshAction->trigger();
    EXPECT_TRUE(tickedMods(window).empty());
}

TEST(ModList, TheTagBoxListsUntaggedFoldersAndIsRemembered)
{
    ModListFixture fixture;
    for (const char* mod : {"[VK2L]Foo", "Foo", "Other"})
        fixture.mod(mod);
    TLauncher& window = fixture.launcher.start();
    tick(window, "Foo");
    window.modPage->noTagsBox->click();
    EXPECT_EQ(window.modPage->modList->count(), 3);
    EXPECT_EQ(tickedMods(window), std::vector<std::string>{"Foo"}); // the first of the two
    TRegistry key;
    ASSERT_TRUE(key.OpenKey(launcherKey(), false));
    EXPECT_TRUE(key.ReadBool(setting::SimpleDirs));
}

TEST(ModList, ListFilesSaveAndLoadTheTicks)
{
    ModListFixture fixture;
    for (const char* mod : {"[VK2L]Foo", "[VK2L]Bar", "[VK2L]Baz"})
        fixture.mod(mod);
    TLauncher& window = fixture.launcher.start();
    tick(window, "Foo");
    tick(window, "Baz");
    const std::string file = fixture.launcher.root / "mine.vk2l";

    fixture.launcher.player.answerFile(file).expectWarning("MOD list exported.");
    window.modPage->saveListAction->trigger();
    EXPECT_EQ(readFile(file), "Velkaranth 2 Launcher MOD list\r\nBaz\rFoo\r\r\n");

    window.modPage->unselectAllAction->trigger();
    fixture.launcher.player.answerFile(file);
    window.modPage->loadListAction->trigger();
    EXPECT_EQ(tickedMods(window), (std::vector<std::string>{"Baz", "Foo"}));

    writeFile(file, "velkaranth 2 launcher mod list\r\nBar\r\r\n");
    fixture.launcher.player.answerFile(file).expectError("Not a Velkaranth 2 Launcher list file!");
    window.modPage->loadListAction->trigger();
    EXPECT_EQ(tickedMods(window), (std::vector<std::string>{"Baz", "Foo"})); // as they were

    fixture.launcher.player.answerFile(std::nullopt); // cancelled: nothing happens
    window.modPage->loadListAction->trigger();
    EXPECT_EQ(window.state().SelectedMods, "Baz\rFoo\r");
}

} // namespace
} // namespace vk2l::test
