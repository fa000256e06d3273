// The boxes of the window's player seam: which answer Enter and Escape give.

#include "app/qt_player.h"
#include "launcher_fixture.h"
#include "player_input.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace vk2l::test {
namespace {

TEST(PlayerBoxes, EnterTakesTheDefaultAnswerWhichIsNoWhereYesCannotBeUndone)
{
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
        launcher.player.expectWarning("This is the first time you run the Launcher.\r\n"
                                      "Please set your VK2 and MOD dirs and hit the backup button NOW.");
        TLauncher& window = launcher.start();
        ASSERT_TRUE(showActive(window));
        QtPlayer seam(&window);
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (qobject_cast<QMessageBox*>(box) == nullptr) {
                ADD_FAILURE() << "no question box is open";
                return;
            }
            press(box, c.key);
            if (box->isVisible()) {
                ADD_FAILURE() << "the key did not close the box";
                static_cast<QMessageBox*>(box)->done(QMessageBox::Cancel);
            }
        });
        EXPECT_EQ(seam.askYesNo(Player::Kind::Warning, c.question, c.byDefault), c.yes);
    }
}

} // namespace
} // namespace vk2l::test
