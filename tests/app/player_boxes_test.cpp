// The boxes of the window's player seam: which answer Enter and Escape give, and a box too tall
// for the screen that still fits on it.

#include "app/qt_player.h"
#include "launch/conflict_check.h"
#include "launch/launcher_settings.h"
#include "support/mod_record.h"
#include "launcher_fixture.h"
#include "player_input.h"
#include "qt_printing.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace vk2l::test {
namespace {

// Each row gets a fixture and a real QtPlayer of its own, so no key press or focus carries over to
// the next. The default answer is handed to askYesNo, and the row states what one key must then
// return.
TEST(PlayerBoxes, EnterTakesTheDefaultAnswerWhichIsNoWhereYesCannotBeUndone)
{
    // The last row sets Escape apart from the default: with Yes as the default, Enter returns true
    // but Escape still returns false.
    const struct {
        const char* question;
        Player::Answer byDefault;
        Qt::Key key;
        bool yes;
    } cases[] = {
        {"the conflict question: Enter goes on", Player::Answer::Yes, Qt::Key_Return, true},
        {"the skin-mod question: Enter keeps the folder", Player::Answer::No, Qt::Key_Return, false},
        {"either: Escape answers No", Player::Answer::Yes, Qt::Key_Escape, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        LauncherFixture launcher;
        // Nothing is remembered in this fixture, so start() raises the first-run warning; the
        // scripted player has to expect it beforehand.
        launcher.player.expectWarning("This is the first time you run the Launcher.\r\n"
                                      "Please set your VK2 and MOD dirs and hit the backup button NOW.");
        TLauncher& window = launcher.start();
        ASSERT_TRUE(showActive(window));
        QtPlayer seam(&window);
        // askYesNo blocks until the box is answered, so the key press is queued first and runs
        // from the box's own event loop. Capturing by reference works because the call returns
        // while the locals still live.
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (qobject_cast<QMessageBox*>(box) == nullptr) {
                ADD_FAILURE() << "no question box is open";
                return;
            }
            press(box, c.key);
            // A key that missed must fail the test, not hang it: closing the box here lets
            // askYesNo return. The cast is sound because the type was checked above.
            if (box->isVisible()) {
                ADD_FAILURE() << "the key did not close the box";
                static_cast<QMessageBox*>(box)->done(QMessageBox::Cancel);
            }
        });
        EXPECT_EQ(seam.askYesNo(Player::Kind::Warning, c.question, c.byDefault), c.yes);
    }
}

// The question about 120 clashing pairs, as the conflict check words it.
std::string manyConflicts()
{
    // Each pair has its own two names, numbered 0 to 119, so the message gets 120 different pair
    // entries and grows past the height of the screen.
    std::vector<ClashingPair> pairs;
    for (int i = 0; i < 120; ++i)
        pairs.push_back({"SKY PACK " + std::to_string(i), "ARMOUR SET " + std::to_string(i), {"ART\\SKY.TEX"}, {}, {}});
    return conflictMessage(pairs);
}

// Answers the box the seam is about to show with answer(box), once the box is open.
void whenOpen(const std::function<void(QDialog& box)>& answer)
{
    // The callback is copied into the timer's lambda because this function returns before the
    // timer fires, and callers pass temporaries. Call it before the blocking seam call, never
    // after.
    QTimer::singleShot(0, [answer] {
        // QDialog rather than QMessageBox, since the box for a very long question is not required
        // to be a message box; callers that need one cast it themselves.
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            ADD_FAILURE() << "no box is open";
            return;
        }
        answer(*box);
        // An ASSERT that fails inside answer only leaves answer, with the box still open.
        // Rejecting it here lets the blocked seam call return, so the test ends with a failure
        // instead of waiting forever.
        if (box->isVisible()) {
            ADD_FAILURE() << "the box is still open";
            box->reject();
        }
    });
}

// A child's own geometry is relative to its parent, so its top left corner is mapped to global
// coordinates before it can be compared with the screen.
QRect onScreen(const QWidget& widget) { return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()); }

// A started launcher whose window is active, with the first-run warning already answered by the
// scripted player. Tests then put a QtPlayer of their own on that window.
struct Shown {
    Shown()
    {
        launcher.player.expectWarning("This is the first time you run the Launcher.\r\n"
                                      "Please set your VK2 and MOD dirs and hit the backup button NOW.");
        // EXPECT and not ASSERT: a fatal assertion returns from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(showActive(launcher.start()));
    }
    LauncherFixture launcher;
};

TEST(PlayerBoxes, A120PairConflictQuestionKeepsItsTextAndItsButtonsOnTheScreen)
{
    Shown shown;
    QtPlayer seam(shown.launcher.window.get());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QString text = QString::fromStdString(manyConflicts());
    // The message is built with CRLF line ends while the box shows plain newlines, so the expected
    // text is converted before the comparison.
    text.replace("\r\n", "\n");

    // These build the answers for the table: each returns a callback that looks for its button, or
    // sends its key, only once it is given the open box.
    const auto clickOn = [](QDialogButtonBox::StandardButton which) {
        return [which](QDialog& box) { click(box.findChild<QDialogButtonBox*>()->button(which)); };
    };
    const auto pressOn = [](Qt::Key key) { return [key](QDialog& box) { press(&box, key); }; };
    const struct {
        const char* name;
        Player::Answer byDefault;
        std::function<void(QDialog& box)> answer;
        bool yes;
    } answers[] = {
        {"Yes clicked", Player::Answer::Yes, clickOn(QDialogButtonBox::Yes), true},
        {"No clicked", Player::Answer::Yes, clickOn(QDialogButtonBox::No), false},
        {"Enter: the default answer Yes", Player::Answer::Yes, pressOn(Qt::Key_Return), true},
        {"Enter: the default answer No", Player::Answer::No, pressOn(Qt::Key_Return), false},
        {"Escape answers No", Player::Answer::Yes, pressOn(Qt::Key_Escape), false},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE(a.name);
        // Set by the callback and checked after the call, so a question answered without any box
        // opening cannot pass unnoticed.
        bool looked = false;
        whenOpen([&](QDialog& box) {
            looked = true;
            EXPECT_TRUE(screen.contains(box.frameGeometry())) << testing::PrintToString(box.frameGeometry());
            auto* buttons = box.findChild<QDialogButtonBox*>();
            ASSERT_NE(buttons, nullptr);
            for (QAbstractButton* button : buttons->buttons())
                EXPECT_TRUE(screen.contains(onScreen(*button))) << button->text().toStdString();
            EXPECT_EQ(box.windowTitle(), "Warning");

            // Word for word: the first lines, the pairs that scroll, the question by the buttons.
            const auto* head = box.findChild<QLabel*>("Head");
            const auto* details = box.findChild<QPlainTextEdit*>("Details");
            const auto* last = box.findChild<QLabel*>("Last");
            ASSERT_TRUE(head != nullptr && details != nullptr && last != nullptr);
            // The line break and the blank line at the two cuts are put back, so the three parts
            // must add up to the whole message with nothing lost or repeated.
            EXPECT_EQ(head->text() + "\n" + details->toPlainText() + "\n\n" + last->text(), text);
            EXPECT_EQ(last->text(), "Do you want to continue anyway?");
            EXPECT_GT(details->verticalScrollBar()->maximum(), 0) << "the pairs that do not fit scroll";
            EXPECT_TRUE(details->isReadOnly());
            // Last, because answering closes the box that the checks above read.
            a.answer(box);
        });
        EXPECT_EQ(seam.askYesNo(Player::Kind::Warning, manyConflicts(), a.byDefault), a.yes);
        EXPECT_TRUE(looked);
    }
}

TEST(PlayerBoxes, ASuccessBoxIsAnInformationWithADontShowAgainCheck)
{
    // showSuccess returns the state of the check box: true when the player ticked it, false when
    // it was left alone.
    Shown shown;
    QtPlayer seam(shown.launcher.window.get());
    for (const bool tick : {true, false}) {
        SCOPED_TRACE(tick ? "ticked" : "not ticked");
        bool looked = false;
        whenOpen([&](QDialog& dialog) {
            looked = true;
            auto* box = qobject_cast<QMessageBox*>(&dialog);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), "Information");
            EXPECT_EQ(box->icon(), QMessageBox::Information);
            EXPECT_EQ(box->text(), "MOD list exported.");
            ASSERT_NE(box->checkBox(), nullptr);
            EXPECT_EQ(box->checkBox()->text(), "Don't show this again");
            EXPECT_FALSE(box->checkBox()->isChecked());
            // The tick has to come before Enter, which closes the box. Enter must still take the
            // default button although the click may have moved the focus to the check box.
            if (tick)
                click(box->checkBox());
            press(box, Qt::Key_Return);
        });
        EXPECT_EQ(seam.showSuccess("MOD list exported."), tick);
        EXPECT_TRUE(looked);
    }
    // The other boxes have no check.
    whenOpen([](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->checkBox(), nullptr);
        press(box, Qt::Key_Return);
    });
    seam.warning("Please hit the backup button NOW.");
}

TEST(PlayerBoxes, ABoxThatFitsTheScreenIsTheUsualMessageBox)
{
    Shown shown;
    QtPlayer seam(shown.launcher.window.get());
    // Three copies of one pair are enough, as only the length of the text matters here. The
    // missing QPlainTextEdit below shows that the scrolling form was not chosen.
    std::vector<ClashingPair> pairs(3, ClashingPair{"NIGHT SKY", "BLUE SKIES", {"ART\\SKY.TEX"}, {}, {}});
    const std::string question = conflictMessage(pairs);
    whenOpen([&](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QString::fromStdString(question).replace("\r\n", "\n"));
        EXPECT_EQ(box->findChild<QPlainTextEdit*>(), nullptr);
        click(box->button(QMessageBox::No));
    });
    EXPECT_FALSE(seam.askYesNo(Player::Kind::Warning, question));
}

// Every box that opens meanwhile, answered with Enter: its text, and whether it stood over the
// shown window as its owner.
struct SeenBoxes {
    struct Box {
        std::string text;
        bool overShownWindow;
    };
    // The timer keeps firing inside the event loop of each blocking box, so boxes opened one after
    // another are all caught. The window is held by reference and must outlive this object.
    explicit SeenBoxes(QWidget& window)
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this, &window] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // A box that is not visible yet is left for a later tick, 10 ms on, so that its owner
            // and the window's visibility are judged once it really stands there.
            if (box == nullptr || !box->isVisible())
                return;
            // Recorded before the box is closed, while its parent and the window's visibility are
            // still those the player would see.
            boxes.push_back({box->text().toStdString(), box->parentWidget() == &window && window.isVisible()});
            box->done(QMessageBox::Ok);
        });
        timer.start();
    }
    QTimer timer;
    std::vector<Box> boxes;
};

TEST(PlayerBoxes, TheStartUpBoxesStandOverTheShownWindowTheirOwner)
{
    const struct {
        const char* what;
        bool game;
        std::string box;
    } cases[] = {
        {"the first run", false,
         "This is the first time you run the Launcher.\nPlease set your VK2 and MOD dirs and hit the backup button NOW."},
        {"a game without its backup", true, "Please hit the backup button NOW."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LauncherFixture launcher;
        // Remembering both folders keeps this start from counting as a first run, which leaves the
        // missing backup as the one thing to warn about.
        if (c.game) {
            launcher.installGame();
            launcher.rememberString(setting::VK2InstallDir, launcher.gameDir());
            launcher.rememberString(setting::MODDir, launcher.modDir());
        }
        // The window needs its player when it is built and the player needs the window as owner of
        // its boxes, so the player starts without one and gets it from setWindow before startUp.
        QtPlayer seam;
        TLauncher window(seam, std::filesystem::path(launcher.launcherDir()) / "vk2l");
        seam.setWindow(&window);
        // Has to be watching before startUp, which would otherwise block on its first box with
        // nobody to answer it.
        SeenBoxes seen(window);
        window.startUp(); // as the program starts
        ASSERT_EQ(seen.boxes.size(), 1u);
        EXPECT_EQ(seen.boxes[0].text, c.box);
        EXPECT_TRUE(seen.boxes[0].overShownWindow) << "the box came before the window, or without it as its owner";
    }
}

// The conflict question as the launch asks it, through the window's boxes: its text as it was,
// and in its details which mod wins each file; with 120 pairs the pairs go into the details, so
// that the box, opened or not, stays on the screen.
TEST(PlayerBoxes, TheConflictQuestionsDetailsNameTheWinnerOfEachFileAndKeepTheBoxOnTheScreen)
{
    Shown shown;
    QtPlayer seam(shown.launcher.window.get());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Qt gives the button that opens the details the action role, while Yes and No have roles of
    // their own. Null means the box has no such button.
    const auto detailsButton = [](QMessageBox& box) -> QAbstractButton* {
        for (QAbstractButton* button : box.buttons())
            if (box.buttonRole(button) == QMessageBox::ActionRole)
                return button;
        return nullptr;
    };

    for (const int count : {2, 120}) {
        SCOPED_TRACE(std::to_string(count) + " pairs");
        std::vector<ModINFO> mods;
        // Each round adds two mods whose single file differs only in case, so they clash and the
        // later one wins. With a count of 2 the order is Armour 0, Sky 0, Armour 1, Sky 1, and the
        // last detail line is "ART\SET1.TEX: Sky 1 wins over Armour 1".
        for (int i = 0; i < count; ++i) {
            mods.push_back(test::modRecord("Armour " + std::to_string(i), {"ART\\SET" + std::to_string(i) + ".TEX"}));
            mods.push_back(test::modRecord("Sky " + std::to_string(i), {"art\\set" + std::to_string(i) + ".tex"}));
        }
        // One tick for each mod, at the same index; all are set so that every mod takes part in
        // the check.
        const std::vector<bool> ticks(mods.size(), true);
        QString question = QString::fromStdString(conflictMessage(findConflicts(mods, ticks))).replace("\r\n", "\n");
        bool looked = false;
        whenOpen([&](QDialog& dialog) {
            looked = true;
            auto* box = qobject_cast<QMessageBox*>(&dialog);
            ASSERT_NE(box, nullptr);
            const QString details = box->detailedText();
            EXPECT_TRUE(details.contains("ART\\SET0.TEX: Sky 0 wins over Armour 0")) << details.toStdString();
            const QString last = "ART\\SET" + QString::number(count - 1) + ".TEX: Sky " + QString::number(count - 1)
                               + " wins over Armour " + QString::number(count - 1);
            EXPECT_TRUE(details.endsWith(last)) << details.toStdString();
            if (count == 2) {
                EXPECT_EQ(box->text(), question);
            } else {
                // The pairs are gone from the text, leaving heading and question. They open the
                // details instead, with a blank line between them and the list of winners.
                EXPECT_EQ(box->text(), "Conflicts detected between :\n\nDo you want to continue anyway?");
                EXPECT_TRUE(details.startsWith("- SKY 0 and ARMOUR 0\n- SKY 1 and ARMOUR 1\n"));
                EXPECT_TRUE(details.contains("- SKY 119 and ARMOUR 119\n\n"));
            }
            QAbstractButton* more = detailsButton(*box);
            ASSERT_NE(more, nullptr) << "no button opens the details";
            click(more);
            // Opening the details makes the box grow; pending layout and resize events are handled
            // first so that the final size is measured.
            QApplication::processEvents();
            EXPECT_TRUE(screen.contains(box->frameGeometry())) << testing::PrintToString(box->frameGeometry());
            for (QAbstractButton* button : box->buttons())
                EXPECT_TRUE(screen.contains(onScreen(*button))) << button->text().toStdString();
            click(box->button(QMessageBox::No));
        });
        // The result is the reverse of the answer: clicking No makes the question false and
        // CheckConflicts true.
        EXPECT_TRUE(CheckConflicts(mods, ticks, seam)) << "No stops the launch";
        EXPECT_TRUE(looked);
    }
}

} // namespace
} // namespace vk2l::test
