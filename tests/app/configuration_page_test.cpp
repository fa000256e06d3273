/*
 * Tests the configuration page through a running launcher window: what it loads from morva.ini,
 * what Save writes back, and what it refuses. Each test writes a settings file, or none, starts
 * the launcher on that game folder, works the page's controls and then compares both the widgets
 * and the bytes on disk. Messages are scripted on the fixture's player before the action that
 * raises them, and verifyDone then checks the script. The later tests cover unsaved changes, the
 * typing limit of the resolution edits and the keyboard handling of the three bars.
 */
#include "app/configuration_page.h"
#include "gamesettings/game_settings.h"
#include "launch/launcher_settings.h"
#include "launcher_fixture.h"
#include "player_input.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace vk2l::test {
namespace {

// The launcher started on a game folder whose settings file holds what the test gives.
class ConfigurationPageTest : public testing::Test {
protected:
    // Passing nullptr starts without a settings file, which is a different case from an empty one.
    // The game, the settings file and the remembered folder must be in place before start(),
    // because the page loads its values while the launcher starts.
    TLauncher& startWithSettings(const std::string* settingsFile)
    {
        launcher.installGame();
        launcher.backUpGame(); // no backup warning
        if (settingsFile != nullptr)
            launcher.root.write("Game/system/morva.ini", *settingsFile);
        launcher.rememberString(setting::VK2InstallDir, launcher.gameDir());
        TLauncher& window = launcher.start();
        page = window.configurationPage;
        return window;
    }

    // Read from disk on each call, so a test sees what was really written. The path stays that of
    // the first game folder, even after a test has moved the launcher to another one.
    std::string settingsFile() const { return launcher.root.read("Game/system/morva.ini"); }
    std::string settingsPath() const { return launcher.gameDir() + "/system/morva.ini"; }

    LauncherFixture launcher;
    // Belongs to the window that start() returned last. A test that starts the launcher again must
    // set this again before it touches the page.
    ConfigurationPage* page = nullptr;
};

TEST_F(ConfigurationPageTest, WithoutASettingsFileThePageKeepsTheFormsValues)
{
    TLauncher& window = startWithSettings(nullptr);
    EXPECT_EQ(page->widthEdit->text(), "800");
    EXPECT_EQ(page->heightEdit->text(), "600");
    EXPECT_EQ(page->colourDepthBox->currentText(), "32");
    EXPECT_EQ(page->frequencyBox->currentText(), "44100");
    EXPECT_FALSE(page->Stereo->isChecked());
    EXPECT_FALSE(page->textureDetail->isChecked());
    // The bars stand at 0 here because nothing was loaded. That differs from a file which merely
    // lacks an entry: the next test gets a time factor of 1000 that way.
    EXPECT_EQ(page->brightnessBar->value(), 0);
    EXPECT_EQ(page->timeFactorBar->value(), 0);
    EXPECT_EQ(page->brightnessLabel->text(), "Brightness");
    EXPECT_EQ(page->latencyLabel->text(), "Maximum software latency");
    EXPECT_EQ(page->timeFactorLabel->text(), "Timefactor");

    // "Reload" says so; "Save" does nothing at all and never creates the file.
    launcher.player.expectError("Velkaranth 2 directory not set?");
    page->reloadButton->click();
    page->saveButton->click();
    EXPECT_FALSE(std::filesystem::exists(settingsPath()));
    (void)window;
}

TEST_F(ConfigurationPageTest, StartUpLoadsTheFileAndTheLabelsFollowTheBars)
{
    // The key is spelled maxswlatency here and MaxSwLatency in a file the launcher writes, so this
    // also shows that case does not matter when reading. The latency bar counts hundredths: 0.3
    // becomes position 30.
    const std::string file = "[Graphics]\r\ngamePIXX=1024\r\nGameBrightness=0\r\n[sound]\r\nmaxswlatency=0.3\r\n";
    startWithSettings(&file);
    EXPECT_EQ(page->widthEdit->text(), "1024");
    EXPECT_EQ(page->latencyBar->value(), 30);
    EXPECT_EQ(page->latencyLabel->text(), "Maximum software latency : 0.300");
    // The file has no TimeFactor, so the page takes 1.000. This bar counts thousandths, hence
    // position 1000.
    EXPECT_EQ(page->timeFactorBar->value(), 1000);
    EXPECT_EQ(page->timeFactorLabel->text(), "Timefactor : 1.000");
    // A brightness of 0 leaves the bar where it was, so its label keeps the form's caption.
    EXPECT_EQ(page->brightnessBar->value(), 0);
    EXPECT_EQ(page->brightnessLabel->text(), "Brightness");

    page->brightnessBar->setValue(80);
    EXPECT_EQ(page->brightnessLabel->text(), "Brightness : 80%");
    // Moved away from 1000 first, as otherwise the reset button could do nothing and the check
    // would still pass.
    page->timeFactorBar->setValue(2500);
    page->resetTimeFactorButton->click();
    EXPECT_EQ(page->timeFactorBar->value(), 1000);
    EXPECT_EQ(page->timeFactorLabel->text(), "Timefactor : 1.000");
}

TEST_F(ConfigurationPageTest, SaveWritesWhatThePageShowsAndALoadedFileComesBackUnchanged)
{
    // Bare "\n" line ends, a comment, odd case and a section the launcher does not use: the things
    // a rewrite of the whole file would lose. The brightness of 1.5 lies beyond the bar's end and
    // is saved as 1.
    const std::string file = "; written by hand\n[GRAPHICS]\ngamepixx=640\nGameBrightness=1.5\n\n[Network]\nport=4000\n";
    startWithSettings(&file);
    page->frequencyBox->setCurrentText("48000");
    page->heightEdit->setText("1050");
    launcher.player.expectInformation("Morva.ini updated.");
    page->saveButton->click();

    const std::string saved = settingsFile();
    const std::string untouchedStart = "; written by hand\n[GRAPHICS]\ngamepixx=640\n";
    EXPECT_EQ(saved.substr(0, untouchedStart.size()), untouchedStart);
    // The blank line and the foreign section survive. The check also holds when new entries are
    // put in front of the blank line, since their "\r\n" ends in "\n" too.
    EXPECT_NE(saved.find("\n\n[Network]\nport=4000\n"), std::string::npos);
    EXPECT_NE(saved.find("GameBrightness=1\n"), std::string::npos);
    // Entries the file lacked are added with "\r\n", while a replaced line such as GameBrightness
    // keeps the "\n" it had. A missing section is added as well, as the [cheats] check shows.
    EXPECT_NE(saved.find("gamePIXY=1050\r\n"), std::string::npos);
    EXPECT_NE(saved.find("Hz=48000\r\n"), std::string::npos);
    EXPECT_NE(saved.find("[cheats]\r\nDisplayHudCheat=0\r\n"), std::string::npos);

    // Reload and save again: a file the launcher wrote stays byte for byte the same.
    page->reloadButton->click();
    launcher.player.expectInformation("Morva.ini updated.");
    page->saveButton->click();
    EXPECT_EQ(settingsFile(), saved);
}

TEST_F(ConfigurationPageTest, SaveRefusesWhatTheGameCannotUseNamingTheFieldAndWritesNothing)
{
    const std::string file = "[graphics]\r\ngamePIXX=800\r\n";
    startWithSettings(&file);
    // The table holds pointers to the page's widgets, so it can only be built after the launcher
    // has started.
    const struct {
        QWidget* field;
        const char* typed;
        const char* message;
    } cases[] = {
        {page->widthEdit, "-5", "Resolution width takes a whole number from 1 to 9999, not \"-5\""},
        {page->widthEdit, "0", "Resolution width takes a whole number from 1 to 9999, not \"0\""},
        {page->widthEdit, "", "Resolution width takes a whole number from 1 to 9999, not \"\""},
        {page->heightEdit, "abc-", "Resolution height takes a whole number from 1 to 9999, not \"abc-\""},
        {page->colourDepthBox, "24", "Colour depth takes 16 or 32, not \"24\""},
        {page->frequencyBox, "0", "Frequency takes a whole number of hertz, such as 11025, 22050 or 44100, not \"0\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Typed by the player into the field, over what it held.
        c.field->setFocus();
        // Select all and delete empty the field first, so that the typed text stands alone. For
        // the case with "" nothing is typed afterwards and the field stays empty.
        QTest::keyClick(c.field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(c.field, Qt::Key_Delete);
        QTest::keyClicks(c.field, c.typed);
        launcher.player.expectError(std::string(c.message) + "; nothing was written.");
        page->saveButton->click();
        // Checked inside the loop, so a message that did not come is reported under its own case.
        launcher.player.verifyDone();
        EXPECT_EQ(settingsFile(), file);
        page->reloadButton->click(); // the file's values back for the next case
    }

    // A valid width gets Save past the field checks, so that the read-only file is what stops it.
    // The message is therefore the one about writing and names no field.
    page->widthEdit->setText("1280");
    ::chmod(settingsPath().c_str(), 0444);
    launcher.player.expectError("Unable to write to " + launcher.gameDir() + "/system/morva.ini");
    page->saveButton->click();
    EXPECT_EQ(settingsFile(), file);
}

// A settings file as "Save" writes it: all 27 entries, in its order and spelling.
std::string launcherWrittenFile(const std::string& width, const std::string& height)
{
    // Having every entry present matters: Save adds the ones a file lacks, and a byte for byte
    // comparison would then fail. The numbers are also in the form Save gives them, such as 0.8
    // and 1 rather than 0.80 and 1.000.
    return "[graphics]\r\ngamePIXX=" + width + "\r\ngamePIXY=" + height +
           "\r\ngameBPP=32\r\nuseagpflag=0\r\nfirstTimeFlag=0\r\nsubtitleMode=0\r\nshowTutorials=0\r\n"
           "autoLockOnAttacker=0\r\nbloodFlag=0\r\nquimbyFlag=0\r\nGameBrightness=0.8\r\ngameRenderShadows=0\r\n"
           "reflectionFlag=0\r\nbumpMapFlag=0\r\nshowVideoOptionsAtStartup=0\r\ntextureDetail=1\r\n"
           "[sound]\r\nChannels=2\r\nBits=16\r\nHz=44100\r\nAccelEnabled=1\r\nMute=1\r\nMaxSwLatency=0.5\r\n"
           "[HDR]\r\nFilmGrain=0\r\n"
           "[cheats]\r\nDisplayHudCheat=0\r\nGodModeCheat=0\r\nUnlimitedAmmoCheat=0\r\nTimeFactor=1\r\n";
}

// In the third case both numbers are out of range, yet only the width is named: Save reports the
// first bad field and stops there.
TEST_F(ConfigurationPageTest, ResolutionsLongerThanTheEditsTakeAreShownWholeAndSaveNamesThem)
{
    // The edits take four characters from the player; a file may hold more. They are shown whole,
    // and Save refuses them as it refuses a typed one, leaving the file as it is.
    const struct {
        const char* width;
        const char* height;
        const char* message;
    } cases[] = {
        {"10240", "1200", "Resolution width takes a whole number from 1 to 9999, not \"10240\""},
        {"1600", "-1200", "Resolution height takes a whole number from 1 to 9999, not \"-1200\""},
        {"-1", "99999", "Resolution width takes a whole number from 1 to 9999, not \"-1\""},
    };

    // The first case's file is only there for the start. The loop writes each case's file anew and
    // loads it with Reload.
    std::string file = launcherWrittenFile(cases[0].width, cases[0].height);
    startWithSettings(&file);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " x " + c.height);
        file = launcherWrittenFile(c.width, c.height);
        launcher.root.write("Game/system/morva.ini", file);
        page->reloadButton->click();
        EXPECT_EQ(page->widthEdit->text(), c.width);
        EXPECT_EQ(page->heightEdit->text(), c.height);

        launcher.player.expectError(std::string(c.message) + "; nothing was written.");
        page->saveButton->click();
        launcher.player.verifyDone();
        EXPECT_EQ(settingsFile(), file);
    }

    // Within the edits' four digits the file comes back byte for byte.
    file = launcherWrittenFile("9999", "1");
    launcher.root.write("Game/system/morva.ini", file);
    page->reloadButton->click();
    launcher.player.expectInformation("Morva.ini updated.");
    page->saveButton->click();
    EXPECT_EQ(settingsFile(), file);
}

TEST_F(ConfigurationPageTest, ClosingWithUnsavedChangesAsksSaveDiscardOrCancel)
{
    const std::string file = launcherWrittenFile("1024", "768");
    TLauncher& window = startWithSettings(&file);
    // Yes, No and Cancel in the scripts below stand for Save, Discard and staying in the window.
    const std::string unsaved =
        "The VK2 Configuration page has changes that are not saved.\r\nDo you want to save them?";

    // Nothing changed: the window closes without a word (checked by the next close's script).
    page->GodModeCheat->click();
    ASSERT_TRUE(page->GodModeCheat->isChecked());

    // Cancel, or a save that is refused, keeps the window open with the change.
    launcher.player.expect(Player::Kind::Question, unsaved, Player::Answer::Cancel);
    // close() returns false when the window refuses to close, so the same window and page can be
    // used on.
    EXPECT_FALSE(window.close());
    page->widthEdit->setText("-5");
    // Two messages in this order: the question answered with Save, then the refusal of that save.
    // The bad width must not let the window close, or the cheat ticked above would be lost.
    launcher.player.expect(Player::Kind::Question, unsaved, Player::Answer::Yes)
        .expectError("Resolution width takes a whole number from 1 to 9999, not \"-5\"; nothing was written.");
    EXPECT_FALSE(window.close());
    launcher.player.verifyDone();
    EXPECT_TRUE(page->GodModeCheat->isChecked());
    EXPECT_EQ(settingsFile(), file);

    // Save writes the page, then the window closes.
    page->widthEdit->setText("1280");
    launcher.player.expect(Player::Kind::Question, unsaved, Player::Answer::Yes).expectInformation("Morva.ini updated.");
    EXPECT_TRUE(window.close());
    launcher.player.verifyDone();
    // The expected file is made from the original by changing just the two entries touched, so a
    // change to any other byte fails the comparison. The counts 13 and 14 are the lengths of
    // "gamePIXX=1024" and "GodModeCheat=0".
    std::string saved = file;
    saved.replace(saved.find("gamePIXX=1024"), 13, "gamePIXX=1280");
    saved.replace(saved.find("GodModeCheat=0"), 14, "GodModeCheat=1");
    EXPECT_EQ(settingsFile(), saved);

    // Saved, or reloaded, there is nothing to ask; Discard closes with the file as it was.
    TLauncher& again = launcher.start();
    page = again.configurationPage;
    page->GodModeCheat->click();
    launcher.player.expectInformation("Morva.ini updated.");
    page->saveButton->click();
    page->bloodFlag->click();
    // Reload drops the blood flag's change, so close() has nothing to ask and no question is
    // scripted.
    page->reloadButton->click();
    EXPECT_TRUE(again.close());
    launcher.player.verifyDone();
    TLauncher& third = launcher.start();
    page = third.configurationPage;
    // Taken after the second run's save, because the file no longer equals the one this test began
    // with.
    const std::string before = settingsFile();
    page->bloodFlag->click();
    launcher.player.expect(Player::Kind::Question, unsaved, Player::Answer::No);
    EXPECT_TRUE(third.close());
    launcher.player.verifyDone();
    EXPECT_EQ(settingsFile(), before);
}

TEST_F(ConfigurationPageTest, AnotherGameFolderIsTakenOnlyOnceThePagesChangesAreSavedOrDiscarded)
{
    const std::string file = launcherWrittenFile("1024", "768");
    TLauncher& window = startWithSettings(&file);
    // The whole folder is copied so that the second one holds a game too. Its settings are then
    // overwritten with 640 x 480, which makes it plain whose values the page shows.
    std::filesystem::copy(launcher.root / "Game", launcher.root / "Other game", std::filesystem::copy_options::recursive);
    launcher.root.write("Other game/system/morva.ini", launcherWrittenFile("640", "480"));
    const std::string unsaved =
        "The VK2 Configuration page has changes that are not saved.\r\nDo you want to save them?";
    page->widthEdit->setText("1280");

    // The folder is chosen first and the question comes after it. Cancel must undo the choice as a
    // whole: both the game folder and the typed width stay.
    launcher.player.answerFolder(launcher.root / "Other game").expect(Player::Kind::Question, unsaved, Player::Answer::Cancel);
    window.onSetGameDirClicked();
    launcher.player.verifyDone();
    EXPECT_EQ(window.state().GameDir, std::filesystem::path(launcher.gameDir()));
    EXPECT_EQ(page->widthEdit->text(), "1280");

    // Discarded: the page shows the other game's settings, which a Save would write.
    launcher.player.answerFolder(launcher.root / "Other game")
        .expect(Player::Kind::Question, unsaved, Player::Answer::No)
        .expectStartingWith(Player::Kind::Warning, "The game in \"" + launcher.gameDir() + "\" stays swapped");
    window.onSetGameDirClicked();
    launcher.player.verifyDone();
    EXPECT_EQ(window.state().GameDir, std::filesystem::path(launcher.root / "Other game"));
    EXPECT_EQ(page->widthEdit->text(), "640");
    // This is still the first game's file: discarding wrote nothing to it, and neither did loading
    // the other game.
    EXPECT_EQ(settingsFile(), file);
}

// The limit binds the player's typing, not the text the launcher sets. QLineEdit's own maximum
// length would not do, as it cuts a text set by the program as well.
TEST_F(ConfigurationPageTest, ThePlayerTypesAtMostFourCharactersButNothingShownIsCut)
{
    enum class Before { End, SelectAll, Backspace, Paste };
    // Some results traced: "800" with "12" typed takes the 1 and refuses the 2, giving "8001".
    // "10240" is already over the limit and takes nothing more. With one digit deleted it is
    // "1024", which is still full, so the 7 is refused.
    const struct {
        const char* name;
        const char* shown; // put into the edit by the launcher
        Before before;
        const char* typed;
        const char* expected;
    } cases[] = {
        {"an empty edit", "", Before::End, "123456", "1234"},
        {"after three digits", "800", Before::End, "12", "8001"},
        {"after a longer number", "10240", Before::End, "5", "10240"},
        {"over a longer number, selected", "10240", Before::SelectAll, "987654", "9876"},
        {"after deleting from a longer number", "10240", Before::Backspace, "7", "1024"},
        {"pasted", "8", Before::Paste, "", "8123"},
    };
    startWithSettings(nullptr);
    QLineEdit* edit = page->widthEdit;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        edit->setText(c.shown);
        switch (c.before) {
        case Before::End: QTest::keyClick(edit, Qt::Key_End); break;
        case Before::SelectAll: QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier); break;
        case Before::Backspace:
            QTest::keyClick(edit, Qt::Key_End);
            QTest::keyClick(edit, Qt::Key_Backspace);
            break;
        case Before::Paste:
            QTest::keyClick(edit, Qt::Key_End);
            // Only as much of a paste goes in as fits: after "8" there is room for three
            // characters, so "12345" gives "8123".
            QGuiApplication::clipboard()->setText("12345");
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            break;
        }
        QTest::keyClicks(edit, c.typed);
        EXPECT_EQ(edit->text(), c.expected);
    }

    // Taking back the player's change brings the launcher's text back whole.
    edit->setText("-1200");
    // Typing over the selection is a single change of the player's, so one undo must restore the
    // old text. "-1200" has five characters and would come back cut if the limit applied to undo.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, "5");
    ASSERT_EQ(edit->text(), "5");
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "-1200");
}

// The three bars with their labels, the entries they are saved as and the control before each
// in the tab order.
struct BarOnPage {
    const char* name;
    QScrollBar* bar;
    QLabel* label;
    // Gives the label's text for a bar position, not for the value saved in the file.
    std::string (*labelText)(int position);
    QWidget* before;
    const char* savedAs;
};

std::vector<BarOnPage> barsOf(ConfigurationPage& page)
{
    // The names occur twice: page.brightnessLabel is the label widget, &brightnessLabel the
    // function that makes its text. The widgets belong to the page, so the list must not outlive
    // the window.
    return {
        {"brightness", page.brightnessBar, page.brightnessLabel, &brightnessLabel, page.showVideoOptionsAtStartup, "GameBrightness="},
        {"latency", page.latencyBar, page.latencyLabel, &latencyLabel, page.Mute, "MaxSwLatency="},
        {"time factor", page.timeFactorBar, page.timeFactorLabel, &timeFactorLabel, page.resetTimeFactorButton, "TimeFactor="},
    };
}

TEST_F(ConfigurationPageTest, AClickedBarMovesWithTheKeysAsAWindowsScrollBarDoes)
{
    // The bars load as 50, 25 and 1500. All are above 0, so a bar that failed to load is noticed
    // before any key is pressed.
    const std::string file = "[Graphics]\r\nGameBrightness=0.5\r\n[sound]\r\nmaxswlatency=0.25\r\n"
                             "[Cheats]\r\nTimeFactor=1.5\r\n";
    TLauncher& window = startWithSettings(&file);
    // The bars are on the second tab, which must be showing before they can be clicked or take the
    // focus.
    window.pages->setCurrentIndex(1);
    ASSERT_TRUE(showActive(window));

    // The form's bars move one step for an arrow and one for a page: both steps are 1.
    const struct {
        Qt::Key key;
        int move; // or the end it goes to
    } keys[] = {
        {Qt::Key_Right, +1}, {Qt::Key_Left, -1}, {Qt::Key_Down, +1}, {Qt::Key_Up, -1},
        {Qt::Key_PageDown, +1}, {Qt::Key_PageUp, -1}, {Qt::Key_End, INT_MAX}, {Qt::Key_Home, INT_MIN},
        {Qt::Key_Right, +1}, {Qt::Key_Right, +1},
    };
    for (const BarOnPage& b : barsOf(*page)) {
        SCOPED_TRACE(b.name);
        const int loaded = b.bar->value();
        ASSERT_GT(loaded, 0);
        // The click has to land on the handle, because a click beside it would move the bar and
        // spoil the starting value.
        click(b.bar, handleCentre(b.bar));
        ASSERT_TRUE(b.bar->hasFocus());
        ASSERT_EQ(b.bar->value(), loaded) << "the click missed the handle";

        int expected = loaded;
        for (const auto& k : keys) {
            // INT_MAX and INT_MIN mark End and Home. The brightness bar goes 50, 51, 50, 51, 50,
            // 51, 50, its maximum, 0, 1, 2, and the other bars likewise finish at 2.
            expected = k.move == INT_MAX ? b.bar->maximum() : k.move == INT_MIN ? 0 : expected + k.move;
            // The key is given to the window rather than the bar, so it arrives only if the bar
            // really has the focus.
            press(&window, k.key);
            EXPECT_EQ(b.bar->value(), expected) << "key " << k.key;
            EXPECT_EQ(b.label->text().toStdString(), b.labelText(expected));
        }
        // An arrow key that got past the bar could have switched tabs.
        EXPECT_EQ(window.pages->currentIndex(), 1);
    }

    launcher.player.expectInformation("Morva.ini updated.");
    page->saveButton->click();
    const std::string saved = settingsFile();
    // Each bar was left at position 2: 0.02 for the two that count hundredths, 0.002 for the time
    // factor.
    EXPECT_NE(saved.find("GameBrightness=0.02\r\n"), std::string::npos);
    EXPECT_NE(saved.find("maxswlatency=0.02\r\n"), std::string::npos) << saved; // replaced where it stood
    EXPECT_NE(saved.find("TimeFactor=0.002\r\n"), std::string::npos);
}

TEST_F(ConfigurationPageTest, TabReachesEachBarAndItsArrowsMoveIt)
{
    // Without a settings file the bars start at 0, so a single arrow to the right must give
    // exactly 1.
    TLauncher& window = startWithSettings(nullptr);
    window.pages->setCurrentIndex(1);
    ASSERT_TRUE(showActive(window));
    for (const BarOnPage& b : barsOf(*page)) {
        SCOPED_TRACE(b.name);
        // Starting from the control just before the bar, one Tab must be enough. This fixes the
        // tab order, so a control put between the two makes the test fail.
        b.before->setFocus();
        ASSERT_TRUE(b.before->hasFocus());
        press(&window, Qt::Key_Tab);
        ASSERT_TRUE(b.bar->hasFocus());
        press(&window, Qt::Key_Right);
        EXPECT_EQ(b.bar->value(), 1);
        EXPECT_EQ(b.label->text().toStdString(), b.labelText(1));
    }
}

} // namespace
} // namespace vk2l::test
