// The window's side of long work: a task on a worker thread behind the progress dialog that the
// player seam opens over the window.
#include "app/mod_launcher_page.h"
#include "app/qt_player.h"
#include "launcher_fixture.h"
#include "player_input.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

namespace vk2l::test {
namespace {

using namespace std::chrono_literals;

const std::string firstRunWarning = "This is the first time you run the Launcher.\r\n"
                                    "Please set your VK2 and MOD dirs and hit the backup button NOW.";

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// The launcher's window after its first start-up (the first-run warning answered).
struct ShownLauncher {
    ShownLauncher()
    {
        launcher.player.expectWarning(firstRunWarning);
        launcher.start();
    }
    TLauncher& window() { return *launcher.window; }
    QProgressDialog* dialog() { return window().findChild<QProgressDialog*>(); }

    LauncherFixture launcher;
};

// Holds a task's work until the test, on the window's thread, lets it go on.
class Gate {
public:
    void open()
    {
        open_.store(true);
        open_.notify_all();
    }
    void waitOpen() const { open_.wait(false); }

private:
    std::atomic<bool> open_{false};
};

// Runs look on the window's thread once the task has started; the work waits at the gate until
// look is over, then ends.
void whileTaskWaits(Gate& gate, const std::function<void()>& look)
{
    QTimer::singleShot(0, [&gate, look] {
        look();
        gate.open();
    });
}

TEST(ProgressDialog, ATaskHoldsOffTheWindowWhichStillRepaints)
{
    const struct {
        const char* name;
        std::chrono::milliseconds showAfter;
        bool dialogShown;
    } cases[] = {
        {"the dialog shown", 0ms, true},
        // Before the dialog appears the window is held off all the same.
        {"the dialog not yet shown", 24h, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShownLauncher shown;
        TLauncher& window = shown.window();
        ASSERT_TRUE(showActive(window));
        QtPlayer seam(&window);
        seam.setProgressShowAfter(c.showAfter);
        QPushButton* setModDir = window.modPage->setModDirButton;
        QSignalSpy clicked(setModDir, &QPushButton::clicked);
        PaintCounter paints(window);

        Gate gate;
        bool visible = false, modal = false, cancelButton = false, closed = true;
        QString asked; // what the close asked, answered No
        std::thread::id workThread;
        whileTaskWaits(gate, [&] {
            if (c.dialogShown) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return shown.dialog() != nullptr && shown.dialog()->isVisible(); }, 5000))
                    << "the progress dialog did not show";
            }
            QProgressDialog* dialog = shown.dialog();
            visible = dialog != nullptr && dialog->isVisible();
            modal = visible && dialog->windowModality() == Qt::WindowModal && dialog->parentWidget() == &window
                 && QApplication::activeModalWidget() == dialog;
            cancelButton = visible && dialog->findChild<QPushButton*>() != nullptr;
            paints.count = 0;
            window.update();
            static_cast<void>(QTest::qWaitFor([&] { return paints.count > 0; }, 5000)); // the count is judged below
            click(setModDir);
            // A close that reaches the held window asks whether to stop the work.
            QTimer answering;
            QObject::connect(&answering, &QTimer::timeout, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    asked = box->text();
                    box->button(QMessageBox::No)->click();
                }
            });
            answering.start(1);
            closed = window.close();
            QApplication::processEvents();
        });
        const TaskEnd end = seam.runTask("Packing the game's archive", [&](Progress& progress) {
            workThread = std::this_thread::get_id();
            progress.stage("Packing", 0);
            gate.waitOpen();
        });

        EXPECT_EQ(end, TaskEnd::Finished);
        EXPECT_NE(workThread, std::this_thread::get_id()) << "the work ran on the window's thread";
        EXPECT_EQ(visible, c.dialogShown);
        EXPECT_EQ(modal, c.dialogShown);
        EXPECT_EQ(cancelButton, c.dialogShown);
        EXPECT_GT(paints.count, 0) << "the window did not repaint while the work ran";
        EXPECT_FALSE(closed);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(asked.toStdString(), "The launcher is still working.\nDo you want to stop it and close the launcher once it has stopped?");
        EXPECT_EQ(shown.dialog(), nullptr) << "the dialog outlived the work";

        QApplication::processEvents();
        EXPECT_EQ(clicked.count(), 0) << "a click reached the window during the work";
        // The same click now reaches the button: the one during the work was held off, not lost
        // on the way.
        shown.launcher.player.answerFolder(std::nullopt); // "Set MOD dir" opens its chooser; the player cancels
        click(setModDir);
        EXPECT_EQ(clicked.count(), 1);
    }
}

TEST(ProgressDialog, ShowsTheStageAndItsCount)
{
    ShownLauncher shown;
    TLauncher& window = shown.window();
    ASSERT_TRUE(showActive(window));
    QtPlayer seam(&window);
    seam.setProgressShowAfter(0ms);

    const struct {
        const char* what;
        std::uint64_t total;
        std::uint64_t done;
        const char* label;
        int maximum; // 0: a busy bar
        int value;
    } stages[] = {
        {"Reading the language backup", 3, 3, "Reading the language backup\n3 of 3", 3, 3},
        // A total not known in advance shows a busy bar.
        {"Copying the mods' files", 0, 0, "Copying the mods' files\n0", 0, 0},
    };
    for (const auto& stage : stages) {
        SCOPED_TRACE(stage.what);
        Gate gate;
        QString label, title;
        int maximum = -1, value = -1;
        whileTaskWaits(gate, [&] {
            ASSERT_TRUE(QTest::qWaitFor([&] {
                return shown.dialog() != nullptr && shown.dialog()->isVisible()
                    && shown.dialog()->labelText() == stage.label;
            }, 5000)) << "the progress dialog did not show " << stage.label;
            QProgressDialog* dialog = shown.dialog();
            title = dialog->windowTitle();
            label = dialog->labelText();
            maximum = dialog->maximum();
            value = dialog->value();
        });
        seam.runTask("Launch!", [&](Progress& progress) {
            progress.stage(stage.what, stage.total);
            if (stage.done != 0)
                progress.advance(stage.done); // the end of a stage is shown at once
            gate.waitOpen();
        });
        EXPECT_EQ(title, "Launch!");
        EXPECT_EQ(label, stage.label);
        EXPECT_EQ(maximum, stage.maximum);
        if (stage.maximum != 0) {
            EXPECT_EQ(value, stage.value);
        }
    }
}

TEST(ProgressDialog, CancelStopsTheWorkAtItsNextStepAndTheDialogSaysSo)
{
    const struct {
        const char* name;
        std::function<void(QProgressDialog*)> cancel;
    } ways[] = {
        {"the Cancel button", [](QProgressDialog* dialog) { click(dialog->findChild<QPushButton*>()); }},
        {"Escape", [](QProgressDialog* dialog) { press(dialog, Qt::Key_Escape); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        ShownLauncher shown;
        TLauncher& window = shown.window();
        ASSERT_TRUE(showActive(window));
        QtPlayer seam(&window);
        seam.setProgressShowAfter(0ms);

        Gate gate;
        QString label;
        bool buttonEnabled = true, closed = true;
        whileTaskWaits(gate, [&] {
            ASSERT_TRUE(QTest::qWaitFor([&] { return shown.dialog() != nullptr && shown.dialog()->isVisible(); }, 5000))
                << "the progress dialog did not show";
            QProgressDialog* dialog = shown.dialog();
            // The title bar's close is not a Cancel: the dialog stays.
            closed = dialog->close();
            way.cancel(dialog);
            label = dialog->labelText();
            buttonEnabled = dialog->findChild<QPushButton*>()->isEnabled();
        });
        std::uint64_t stepsAfterGate = 0;
        const TaskEnd end = seam.runTask("Launch!", [&](Progress& progress) {
            progress.stage("Writing the game's archive", 100);
            gate.waitOpen();
            for (std::uint64_t step = 1; step <= 100; ++step) {
                progress.advance(step);
                ++stepsAfterGate;
            }
        });
        EXPECT_EQ(end, TaskEnd::Cancelled);
        EXPECT_EQ(stepsAfterGate, 0u) << "the work went on past its next step";
        EXPECT_FALSE(closed);
        EXPECT_EQ(label, "Launch!\nCancelling...");
        EXPECT_FALSE(buttonEnabled) << "a second Cancel would have nothing left to stop";
        EXPECT_EQ(shown.dialog(), nullptr);
    }
}

TEST(ProgressDialog, AQuestionFromTheWorkComesAboveTheDialogAndTheWorkWaitsForTheAnswer)
{
    // The dialog up before the question, and a question asked before the dialog was due and left
    // open past that time: the click must reach the question either way.
    const struct {
        const char* name;
        std::chrono::milliseconds showAfter;
        std::chrono::milliseconds answerAfter;
        bool dialogFirst;
    } cases[] = {
        {"the dialog first", 0ms, 0ms, true},
        {"the question first", 100ms, 400ms, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShownLauncher shown;
        TLauncher& window = shown.window();
        ASSERT_TRUE(showActive(window));
        QtPlayer seam(&window);
        seam.setProgressShowAfter(c.showAfter);

        QWidget* boxParent = nullptr;
        QProgressDialog* dialog = nullptr;
        std::thread::id boxThread;
        // Answered as the player answers it, from within the box's own wait.
        QTimer answering;
        QObject::connect(&answering, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            answering.stop();
            boxThread = std::this_thread::get_id();
            boxParent = box->parentWidget();
            dialog = shown.dialog();
            QTimer::singleShot(c.answerAfter, box, [box] {
                click(box->button(QMessageBox::Yes));
                if (box->isVisible()) {
                    ADD_FAILURE() << "the player's click did not reach the box";
                    box->done(QMessageBox::No);
                }
            });
        });
        answering.start(1);
        bool answer = false;
        seam.runTask("Reading the mods", [&](Progress& progress) {
            progress.stage("Reading the mods", 1);
            answer = seam.askYesNo(Player::Kind::Question, "Replace the file?");
        });
        EXPECT_TRUE(answer);
        EXPECT_EQ(boxThread, std::this_thread::get_id()) << "the box was opened off the window's thread";
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(boxParent, c.dialogFirst ? static_cast<QWidget*>(dialog) : static_cast<QWidget*>(&window));
    }
}

} // namespace
} // namespace vk2l::test
