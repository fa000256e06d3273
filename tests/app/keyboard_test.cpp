// The mod page driven by the keyboard alone, as a player without a mouse drives it.
#include "app/mod_launcher_page.h"
#include "app_helpers.h"
#include "launcher_fixture.h"
#include "player_input.h"
#include "qt_printing.h"
#include "sample_game.h"
#include "support/recorded_start.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QStyleOption>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace vk2l::test {
namespace {

const std::string firstRunWarning = "This is the first time you run the Launcher.\r\n"
                                    "Please set your VK2 and MOD dirs and hit the backup button NOW.";

QString focused()
{
    QWidget* widget = QApplication::focusWidget();
    return widget == nullptr ? "nothing" : widget->objectName().isEmpty() ? widget->metaObject()->className()
                                                                            : widget->objectName();
}

// Types text into the control that has the focus.
void type(QWidget* window, const QString& text)
{
    for (const QChar letter : text)
        QTest::keyClick(window->windowHandle(), letter.toLatin1());
}

// Alt and a button's underlined letter press that button, which springs back a moment later
// and only then does its work: false when the letter pressed no button or it never sprang back.
[[nodiscard]] bool pressMnemonic(QWidget* window, Qt::Key letter, QPushButton* button)
{
    press(window, letter, Qt::AltModifier);
    return button->isDown() && QTest::qWaitFor([button] { return !button->isDown(); }, 2000);
}

// Narrows the list to the mods whose names hold text and ticks the first one shown, by keys:
// Ctrl+F to the filter, the text, Shift+Tab back to the list, Home, Space.
void tickByKeys(TLauncher& window, const QString& text)
{
    press(&window, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(focused(), "ModFilter");
    press(&window, Qt::Key_A, Qt::ControlModifier);
    type(&window, text);
    press(&window, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), "CheckListBox1");
    press(&window, Qt::Key_Home);
    press(&window, Qt::Key_Space);
}

TEST(Keyboard, TheWholeCycleWithoutAMouse)
{
    LauncherFixture launcher;
    sample::makeGame(launcher.gameDir());
    sample::makeMods(launcher.modDir(), jpegBytes);
    RecordedStart runner(launcher.root);
    launcher.player.expectWarning(firstRunWarning);
    TLauncher& window = launcher.start();
    ASSERT_TRUE(showActive(window));
    ModLauncherPage& page = *window.modPage;
    EXPECT_EQ(focused(), "CheckListBox1") << "the window opens on the list";

    // Set VK2 dir by its letter; Set MOD dir by Tab to it and Enter.
    launcher.player.answerFolder(launcher.gameDir());
    ASSERT_TRUE(pressMnemonic(&window, Qt::Key_V, page.setGameDirButton));
    EXPECT_EQ(buttonsOf(window), (Buttons{true, true, false}));
    EXPECT_EQ(focused(), "CheckListBox1") << "a button's letter presses it where the focus is";
    for (int i = 0; i < 4; ++i)
        press(&window, Qt::Key_Tab); // the filter, Launch!, No VK2L tags
    EXPECT_EQ(focused(), "Button3");
    launcher.player.answerFolder(launcher.modDir());
    launcher.player.expect(Player::Kind::Warning, skinPackQuestion, Player::Answer::No);
    press(&window, Qt::Key_Return);
    ASSERT_EQ(page.modList->count(), 10);
    EXPECT_EQ(page.tickedCountLabel->text(), "0 of 10 ticked");

    // Backup: Tab runs on through the buttons to it, Space presses it.
    press(&window, Qt::Key_Tab); // Set VK2 dir
    press(&window, Qt::Key_Tab);
    EXPECT_EQ(focused(), "Button5");
    launcher.player.expectInformation("Language.pod backup completed.\r\nW32ENSND.POD and LANGUAGE.POD swapped.");
    press(&window, Qt::Key_Space);
    EXPECT_EQ(buttonsOf(window), (Buttons{true, false, true}));

    // Two mods ticked through the filter; the filter emptied again shows every mod.
    tickByKeys(window, "crimson");
    tickByKeys(window, "BLUE");
    EXPECT_EQ(tickedMods(window), (std::vector<std::string>{"Blue Skies", "Crimson Armour"}));
    EXPECT_EQ(page.tickedCountLabel->text(), "2 of 10 ticked, 1 shown"); // "BLUE" is still in the filter
    press(&window, Qt::Key_F, Qt::ControlModifier);
    press(&window, Qt::Key_A, Qt::ControlModifier);
    press(&window, Qt::Key_Backspace);
    for (int row = 0; row < page.modList->count(); ++row)
        EXPECT_FALSE(page.modList->isRowHidden(row)) << row;

    // The list's menu by Shift+F10 and by the Menu key, at the current mod; Escape closes it.
    press(&window, Qt::Key_Tab, Qt::ShiftModifier);
    for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::ShiftModifier), Qt::KeyboardModifiers()}) {
        press(&window, modifiers == Qt::ShiftModifier ? Qt::Key_F10 : Qt::Key_Menu, modifiers);
        ASSERT_TRUE(page.listMenu->isVisible());
        const QRect current = page.modList->visualItemRect(page.modList->currentItem());
        EXPECT_EQ(page.listMenu->pos(), page.modList->viewport()->mapToGlobal(current.bottomLeft()));
        press(page.listMenu, Qt::Key_Escape);
        EXPECT_FALSE(page.listMenu->isVisible());
    }
    EXPECT_EQ(tickedMods(window).size(), 2u);

    // Launch! by its letter.
    ASSERT_TRUE(pressMnemonic(&window, Qt::Key_L, page.launchButton));
    EXPECT_EQ(runner.record(), "argc=1\narg=" + launcher.gameDir() + "/morva2.exe\ncwd=" + launcher.launcherDir() + "\n");

    // Restore by its letter puts the game back.
    launcher.player.expectInformation("W32ENsnd.pod and language.pod swapped.\r\nOriginal language.pod restored.");
    ASSERT_TRUE(pressMnemonic(&window, Qt::Key_R, page.restoreButton));
    EXPECT_EQ(buttonsOf(window), (Buttons{false, true, false}));
    EXPECT_FALSE(std::filesystem::exists(launcher.root / "Launcher/language.backup"));

    // Unselect all from the menu, by keys alone.
    press(&window, Qt::Key_F, Qt::ControlModifier);
    press(&window, Qt::Key_Tab, Qt::ShiftModifier);
    press(&window, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(page.listMenu->isVisible());
    press(page.listMenu, Qt::Key_Down); // "Refresh list"
    press(page.listMenu, Qt::Key_Down); // "Unselect all"
    press(page.listMenu, Qt::Key_Return);
    EXPECT_TRUE(tickedMods(window).empty());
    EXPECT_EQ(page.tickedCountLabel->text(), "0 of 10 ticked");
    launcher.player.verifyDone();
}

TEST(Keyboard, TabRunsListFilterButtonsReadmeAndTheReadmeTakesNoTyping)
{
    LauncherFixture launcher;
    launcher.installGame();
    TLauncher& window = launcher.start();
    ASSERT_TRUE(showActive(window));
    launcher.player.answerFolder(launcher.gameDir());
    window.modPage->setGameDirButton->click(); // every button of the page but Restore can be pressed

    window.modPage->modList->setFocus(Qt::OtherFocusReason);
    QStringList order{focused()};
    for (int i = 0; i < 13; ++i) {
        press(&window, Qt::Key_Tab);
        order << focused();
    }
    EXPECT_EQ(order, (QStringList{"CheckListBox1", "ModFilter", "Button1", "CheckBox1", "Button3", "Button4",
                                  "Button5", "AddMod", "ShowFiles", "Memo1", "ActivityLogShown", "ActivityLog",
                                  "qt_tabwidget_tabbar", "CheckListBox1"}));

    // The readme and the log: the keys scroll and select in them, but change nothing, and Tab goes on.
    for (QPlainTextEdit* shown : {window.modPage->readmePanel, window.modPage->logPanel}) {
        SCOPED_TRACE(shown->objectName().toStdString());
        const QString before = shown->toPlainText();
        shown->setFocus(Qt::TabFocusReason);
        type(&window, "x");
        press(&window, Qt::Key_Return);
        press(&window, Qt::Key_Delete);
        EXPECT_EQ(shown->toPlainText(), before);
    }
    press(&window, Qt::Key_Tab);
    EXPECT_EQ(focused(), "qt_tabwidget_tabbar");
    press(&window, Qt::Key_Right); // the tab bar moves between the pages by the arrow keys
    EXPECT_EQ(window.pages->currentIndex(), 1);
}

TEST(Keyboard, TheFocusIsMarkedAlsoBeforeTheFirstTab)
{
    LauncherFixture launcher;
    launcher.player.expectWarning(firstRunWarning);
    TLauncher& window = launcher.start();
    ASSERT_TRUE(showActive(window));
    // Styles draw the focus frame only for a window where the keyboard has moved the focus; the
    // player who clicked first must see it too.
    for (QWidget* control : std::initializer_list<QWidget*>{window.modPage->filterEdit, window.modPage->modList,
                                                            window.modPage->setModDirButton}) {
        if (control == window.modPage->setModDirButton)
            control->setFocus(Qt::MouseFocusReason); // a click on it would open the folder chooser
        else
            click(control);
        ASSERT_TRUE(control->hasFocus());
        QStyleOption option;
        option.initFrom(control);
        EXPECT_TRUE(option.state.testFlags(QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange))
            << control->objectName().toStdString() << " is drawn without its focus frame";
    }
}

} // namespace
} // namespace vk2l::test
