/*
 * Checks what the launcher reads when it starts and what it writes when it closes. A test puts
 * remembered values and game files in place, scripts the boxes the player will see, and only then
 * calls start, because start-up reads the values and shows its boxes before it returns. Tests of
 * the saved values close the window first and then open the key themselves. The three flags of
 * Buttons stand for Launch, Backup and Restore, in that order.
 */
#include "app/configuration_page.h"
#include "app/manual_page.h"
#include "app/mod_launcher_page.h"
#include "launch/launcher_settings.h"
#include "app_helpers.h"
#include "launcher_fixture.h"
#include "platform/store/registry.h"
#include "sample_game.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace vk2l::test {
namespace {

namespace fs = std::filesystem;

// Expected when nothing at all is remembered. One remembered value, such as LoadManual alone, is
// enough to keep this box away.
const std::string firstRunWarning = "This is the first time you run the Launcher.\r\n"
                                    "Please set your VK2 and MOD dirs and hit the backup button NOW.";
// Expected when a game folder is remembered and the game still has to be backed up.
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
    // The version is inserted after the title, the first 26 characters of formCaption. With its
    // closing space it takes 24 more, so the caption from 26 + 24 = 50 on must equal formCaption
    // from 26 on.
    EXPECT_EQ(caption.left(26), "Velkaranth 2 MOD Launcher ");
    EXPECT_EQ(caption.mid(26, 24), "v1.12 build 050406-1830 ");
    EXPECT_EQ(caption.mid(50), QString(TLauncher::formCaption).mid(26));
}

TEST(StartUp, RememberedGameFolderSetsTheButtonsFromItsExecutableAndTheGamesState)
{
    struct Case {
        const char* name;
        // A trailing slash asks for a folder of that name instead of a file.
        const char* executable; // in the game folder, or nothing
        bool languageBackup;    // Backup done in an earlier run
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
        // The game goes in without an executable, so that the row alone decides which one is
        // there.
        launcher.installGame(nullptr);
        const std::string executable = c.executable != nullptr ? std::string("Game/") + c.executable : "";
        // "morva2.exe/" becomes the folder Game/morva2.exe. Launch must stay off for it: the right
        // name is not enough, it has to be a file.
        if (executable.ends_with('/'))
            launcher.root.makeFolder(executable);
        else if (!executable.empty())
            launcher.root.write(executable, "MZ");
        if (c.languageBackup)
            launcher.backUpGame();
        launcher.rememberString(setting::VK2InstallDir, launcher.gameDir());
        // The warning goes with the Backup button: the three rows that enable it expect the box,
        // and in the two backed-up rows any box would be one too many.
        if (c.expected.backup)
            launcher.player.expectWarning(backupWarning);

        TLauncher& window = launcher.start();
        EXPECT_EQ(buttonsOf(window), c.expected);
        EXPECT_EQ(window.state().GameDir, launcher.gameDir());
        EXPECT_EQ(window.gameFolderDialog.Directory, launcher.gameDir());
    }
}

TEST(StartUp, AGameInAnyOtherStateIsExplainedAndItsButtonsFollowIt)
{
    const std::string swappedTexts = "W32ENSND.POD and LANGUAGE.POD swapped.";
    const struct {
        const char* situation;
        std::function<void(LauncherFixture&)> make;
        std::string box; // the start of the box start-up shows
        Buttons expected;
    } cases[] = {
        {"swapped, the backup deleted",
         [](LauncherFixture& l) {
             // The backup leaves the archives swapped. Restore stays enabled even with the kept
             // copy gone.
             l.backUpGame();
             fs::remove(l.root / "Launcher/language.backup");
         },
         "The game's archives are swapped (language.pod holds the sound archive), but there is no language backup",
         {true, false, true}},
        {"swapped, the backup cut short",
         [](LauncherFixture& l) {
             // The backup file is still there but cut to 2000 bytes, so finding it by name is not
             // enough to accept it.
             l.backUpGame();
             fs::resize_file(l.root / "Launcher/language.backup", 2000);
         },
         "The game's archives are swapped, but the language backup", {true, false, true}},
        {"a newer language.pod put back by an update",
         [](LauncherFixture& l) {
             // After the backup, language.pod holds the sound archive. Three renames by way of
             // lang.pod undo the swap, then a language.pod with 301 entries replaces the game's
             // own, so that it no longer matches the backup. Backup is enabled again and Restore
             // is not.
             l.backUpGame();
             fs::rename(l.root / "Game/language.pod", l.root / "Game/lang.pod");
             fs::rename(l.root / "Game/W32ENSND.POD", l.root / "Game/language.pod");
             fs::rename(l.root / "Game/lang.pod", l.root / "Game/W32ENSND.POD");
             sample::GameOptions newer;
             newer.languageEntries = 301;
             sample::makeGame(l.root / "Updated", newer);
             fs::copy_file(l.root / "Updated/language.pod", l.root / "Game/language.pod", fs::copy_options::overwrite_existing);
         },
         "The game's own archives are back under their names, but language.pod is not the archive the language backup",
         {true, true, false}},
        {"a Backup killed after its first rename: finished at start-up",
         [](LauncherFixture& l) {
             // Two renames take the finished swap back to the moment after its first step: the
             // sound archive waits in lang.pod, language.pod is the language archive again, and
             // W32ENSND.POD is missing. Start-up has to complete the swap from there, and the
             // buttons are then those of a backed-up game.
             l.backUpGame();
             fs::rename(l.root / "Game/language.pod", l.root / "Game/lang.pod");
             fs::rename(l.root / "Game/W32ENSND.POD", l.root / "Game/language.pod");
         },
         "A swap of the game's archives was interrupted; it is finished now: " + swappedTexts, {true, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        LauncherFixture launcher;
        launcher.installGame();
        launcher.rememberString(setting::VK2InstallDir, launcher.gameDir());
        // The situation is made from an installed game, so this has to follow installGame and come
        // before start.
        c.make(launcher);
        launcher.player.expectStartingWith(Player::Kind::Warning, c.box);
        TLauncher& window = launcher.start();
        // Asked straight after start, so the box must have come during start-up itself.
        launcher.player.verifyDone();
        EXPECT_EQ(buttonsOf(window), c.expected);
    }
}

TEST(StartUp, EmptyRememberedGameFolderStillCountsAsPresent)
{
    LauncherFixture launcher;
    // An empty value is still a value: start-up gives the backup warning, not the first-run one,
    // and the buttons are those of a folder without an executable.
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
        // The tick is remembered in every row, so a row that ends without it shows that start-up
        // cleared it.
        launcher.rememberNumber(setting::SimpleDirs, 1);
        if (c.modDir)
            launcher.rememberString(setting::MODDir, launcher.modDir());
        if (c.gameDirSameAsModDir) {
            launcher.rememberString(setting::VK2InstallDir, launcher.modDir());
            launcher.player.expectWarning(backupWarning); // no game there, and no language code to look for one
        }
        TLauncher& window = launcher.start();
        EXPECT_EQ(window.modPage->noTagsBox->isChecked(), c.ticked);
        EXPECT_EQ(window.modFolderDialog.Directory, c.modDir ? launcher.modDir() : "");

        // The values are written on closing, so the key is read only afterwards. Without a mod
        // folder the remembered 1 is replaced by false: the cleared tick is saved too.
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
    // A number where start-up wants text. Reading stops here, so the two values remembered below
    // are valid but have no effect.
    launcher.rememberNumber(setting::Selectedmods, 7);
    launcher.rememberNumber(setting::LoadManual, 1);
    launcher.rememberString(setting::VK2InstallDir, launcher.gameDir());
    launcher.player.expectError("Invalid data type for 'Selectedmods'");

    TLauncher& window = launcher.start();
    EXPECT_EQ(window.state().LanguageCode, "EN");        // read before the failing value
    EXPECT_FALSE(window.manualPage->loadOnStartBox->isChecked()); // read after it: never
    EXPECT_EQ(window.state().GameDir, "");
    EXPECT_EQ(buttonsOf(window), (Buttons{false, false, false}));
    // Start-up ended before the step that clears this flag; after a complete start-up it is false.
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
    // The 2 comes back as 1, because closing saves the state of the tick box and not the number
    // that was read.
    EXPECT_EQ(key.ReadInteger(setting::LoadManual), 1u);
}

TEST(Manual, EveryClickLoadsTheManualAgain)
{
    LauncherFixture launcher;
    launcher.player.expectWarning(firstRunWarning);
    TLauncher& window = launcher.start();
    window.onLoadManualClicked();
    EXPECT_TRUE(window.manualPage->browser->toPlainText().contains("Test manual."));

    // The file changes between the two clicks, so a kept copy of the first text would show. The
    // whole text is compared below, which also proves that the new manual replaces the old one and
    // is not added to it.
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
    // Checked before reading, so that the empty text below is known to be a written value and not
    // a missing one.
    EXPECT_TRUE(key.ValueExists(setting::Selectedmods));
    EXPECT_EQ(key.ReadString(setting::Selectedmods), "");
    // The folders were never set, so they must be absent and not empty: an empty VK2InstallDir
    // would count as present and bring the backup warning at the next start.
    EXPECT_FALSE(key.ValueExists(setting::MODDir));
    EXPECT_FALSE(key.ValueExists(setting::VK2InstallDir));

    // No first-run warning and no backup warning: the scripted player fails on any box.
    TLauncher& again = launcher.start();
    EXPECT_EQ(buttonsOf(again), (Buttons{false, false, false}));
}

TEST(Close, SettingsThatCannotBeWrittenAreReportedAndTheWindowClosesAllTheSame)
{
    LauncherFixture launcher;
    // The store's folder is placed below a plain file, where no folder can be made. Being declared
    // after the fixture, this setting is undone before the fixture is destroyed.
    ScopedEnvironment blocked("VK2L_REGISTRY_DIR", launcher.root.write("not-a-folder", "") + "/registry");
    launcher.player.expectWarning(firstRunWarning);
    TLauncher& window = launcher.start();
    // The window must be visible first, or the last check would pass without the close having
    // hidden anything.
    window.show();
    // The lock beside the store is the first file the close writes.
    launcher.player.expectStartingWith(Player::Kind::Error,
                                       "Cannot open file \"" + launcher.root / "not-a-folder/registry/vk2l.lock" + "\"");
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
}

} // namespace
} // namespace vk2l::test
