#include "app/configuration_page.h"
#include "app/manual_page.h"
#include "app/mod_launcher_page.h"
#include "launch/launcher_settings.h"
#include "app_helpers.h"
#include "launcher_fixture.h"
#include "platform/store/registry.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace vk2l::test {
namespace {

const std::string firstRunWarning = "This is the first time you run the Launcher.\r\n"
                                    "Please set your VK2 and MOD dirs and hit the backup button NOW.";
const std::string backupWarning = "Please hit the backup button NOW.";

TEST(StartUp, FirstRunWarnsOnceAndEnablesNothing)
{
    LauncherFixture launcher;
    launcher.player.expectWarning(firstRunWarning);
    TLauncher& window = launcher.start();

    EXPECT_EQ(buttonsOf(window), (Buttons{false, false, false}));
    EXPECT_FALSE(window.state().Initializing);
    EXPECT_EQ(window.pages->currentIndex(), 0);
    EXPECT_EQ(window.state().LauncherDir, launcher.launcherDir());
    EXPECT_TRUE(window.manualPage->browser->toPlainText().isEmpty());
}

TEST(StartUp, CaptionIsTitleThenVersionThenNotice)
{
    LauncherFixture launcher;
    launcher.player.expectWarning(firstRunWarning);
    const QString caption = launcher.start().windowTitle();
    EXPECT_EQ(caption.left(26), "Velkaranth 2 MOD Launcher ");
    EXPECT_EQ(caption.mid(26, 24), "v1.12 build 050406-1830 ");
    EXPECT_EQ(caption.mid(50), QString(TLauncher::formCaption).mid(26));
}

TEST(StartUp, RememberedGameFolderSetsTheButtonsFromItsExecutableAndTheBackup)
{
    struct Case {
        const char* name;
        const char* executable; // in the game folder, or nothing
        bool languageBackup;    // in the launcher's folder
        Buttons expected;
    } cases[] = {
        {"morva2.exe, not backed up", "morva2.exe", false, {true, true, false}},
        {"vk2.exe, backed up", "vk2.exe", true, {true, false, true}},
        {"no executable, not backed up", nullptr, false, {false, true, false}},
        {"no executable, backed up", nullptr, true, {false, false, true}},
        {"a folder named morva2.exe", "morva2.exe/", false, {false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LauncherFixture launcher;
        launcher.installGame(nullptr);
        const std::string executable = c.executable != nullptr ? std::string("Game/") + c.executable : "";
        if (executable.ends_with('/'))
            launcher.root.makeFolder(executable);
        else if (!executable.empty())
            launcher.root.write(executable, "MZ");
        if (c.languageBackup)
            launcher.root.write("Launcher/language.backup", "POD3");
        launcher.rememberString(setting::VK2InstallDir, launcher.gameDir());
        if (c.expected.backup)
            launcher.player.expectWarning(backupWarning);

        TLauncher& window = launcher.start();
        EXPECT_EQ(buttonsOf(window), c.expected);
        EXPECT_EQ(window.state().GameDir, launcher.gameDir());
        EXPECT_EQ(window.gameFolderDialog.Directory, launcher.gameDir());
    }
}

TEST(StartUp, EmptyRememberedGameFolderStillCountsAsPresent)
{
    LauncherFixture launcher;
    launcher.rememberString(setting::VK2InstallDir, "");
    launcher.player.expectWarning(backupWarning);
    TLauncher& window = launcher.start();
    EXPECT_EQ(buttonsOf(window), (Buttons{false, true, false}));
    EXPECT_EQ(window.state().GameDir, "");
}

TEST(StartUp, TagBoxKeepsItsTickOnlyWhenTheModFolderWasKnownBeforeTheGameFolder)
{
    struct Case {
        const char* name;
        bool modDir, gameDirSameAsModDir;
        bool ticked;
    } cases[] = {
        {"mod folder remembered", true, false, true},
        // The rule that clears the tick ran while the game folder was still unknown.
        {"game folder is the mod folder", true, true, true},
        {"no mod folder", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LauncherFixture launcher;
        launcher.rememberNumber(setting::SimpleDirs, 1);
        if (c.modDir)
            launcher.rememberString(setting::MODDir, launcher.modDir());
        if (c.gameDirSameAsModDir) {
            launcher.rememberString(setting::VK2InstallDir, launcher.modDir());
            launcher.player.expectWarning(backupWarning);
            // No game there: the start-up check of its archive ends the start-up.
            launcher.player.expectError("Cannot open file \"" + launcher.modDir() + "/w32snd.pod\". No such file or directory");
        }
        TLauncher& window = launcher.start();
        EXPECT_EQ(window.modPage->noTagsBox->isChecked(), c.ticked);
        EXPECT_EQ(window.modFolderDialog.Directory, c.modDir ? launcher.modDir() : "");

        launcher.close();
        TRegistry key;
        ASSERT_TRUE(key.OpenKey(launcherKey(), false));
        EXPECT_EQ(key.ReadBool(setting::SimpleDirs), c.ticked);
    }
}

TEST(StartUp, ValueOfTheWrongTypeEndsStartUpThereAndTheWindowStillOpens)
{
    LauncherFixture launcher;
    launcher.installGame();
    launcher.rememberString(setting::VK2Language, "EN");
    launcher.rememberNumber(setting::Selectedmods, 7);
    launcher.rememberNumber(setting::LoadManual, 1);
    launcher.rememberString(setting::VK2InstallDir, launcher.gameDir());
    launcher.player.expectError("Invalid data type for 'Selectedmods'");

    TLauncher& window = launcher.start();
    EXPECT_EQ(window.state().LanguageCode, "EN");        // read before the failing value
    EXPECT_FALSE(window.manualPage->loadOnStartBox->isChecked()); // read after it: never
    EXPECT_EQ(window.state().GameDir, "");
    EXPECT_EQ(buttonsOf(window), (Buttons{false, false, false}));
    EXPECT_TRUE(window.state().Initializing);
    EXPECT_TRUE(window.manualPage->browser->toPlainText().isEmpty());
}

TEST(StartUp, RememberedManualChoiceLoadsItBehindTheFirstPage)
{
    LauncherFixture launcher;
    launcher.rememberNumber(setting::LoadManual, 2); // any number but 0 is true
    TLauncher& window = launcher.start();
    EXPECT_TRUE(window.manualPage->loadOnStartBox->isChecked());
    EXPECT_EQ(window.pages->currentIndex(), 0);
    EXPECT_TRUE(window.manualPage->browser->toPlainText().contains("Test manual."));

    launcher.close();
    TRegistry key;
    key.OpenKey(launcherKey(), false);
    EXPECT_EQ(key.ReadInteger(setting::LoadManual), 1u);
}

TEST(Manual, EveryClickLoadsTheManualAgain)
{
    LauncherFixture launcher;
    launcher.player.expectWarning(firstRunWarning);
    TLauncher& window = launcher.start();
    window.onLoadManualClicked();
    EXPECT_TRUE(window.manualPage->browser->toPlainText().contains("Test manual."));

    launcher.root.write("Launcher/Manual/manual.html", "<html><body><p>Second edition.</p></body></html>");
    window.onLoadManualClicked();
    EXPECT_EQ(window.manualPage->browser->toPlainText(), "Second edition.");
}

TEST(Close, WritesTheFourValuesAndTheNextStartIsQuiet)
{
    LauncherFixture launcher;
    launcher.player.expectWarning(firstRunWarning);
    launcher.start();
    launcher.close();

    TRegistry key;
    ASSERT_TRUE(key.OpenKey(launcherKey(), false));
    EXPECT_EQ(key.ReadString(setting::VK2Language), "");
    EXPECT_FALSE(key.ReadBool(setting::SimpleDirs));
    EXPECT_FALSE(key.ReadBool(setting::LoadManual));
    EXPECT_TRUE(key.ValueExists(setting::Selectedmods));
    EXPECT_EQ(key.ReadString(setting::Selectedmods), "");
    EXPECT_FALSE(key.ValueExists(setting::MODDir));
    EXPECT_FALSE(key.ValueExists(setting::VK2InstallDir));

    // No first-run warning and no backup warning: the scripted player fails on any box.
    TLauncher& again = launcher.start();
    EXPECT_EQ(buttonsOf(again), (Buttons{false, false, false}));
}

TEST(Close, SettingsThatCannotBeWrittenAreReportedAndTheWindowClosesAllTheSame)
{
    LauncherFixture launcher;
    ScopedEnvironment blocked("VK2L_REGISTRY_DIR", launcher.root.write("not-a-folder", "") + "/registry");
    launcher.player.expectWarning(firstRunWarning);
    TLauncher& window = launcher.start();
    window.show();
    launcher.player.expectError("Failed to set data for 'VK2Language'");
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
}

} // namespace
} // namespace vk2l::test
