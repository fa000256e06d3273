// The window's side of long work: the progress dialog that the player seam opens over the window.
#include "app/mod_launcher_page.h"
#include "app/qt_player.h"
#include "launcher_fixture.h"
#include "player_input.h"
#include "pod/pod_builder.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

namespace vk2l::test {
namespace {

using namespace std::chrono_literals;

const std::string firstRunWarning = "This is the first time you run the Launcher.\r\n"
                                    "Please set your VK2 and MOD dirs and hit the backup button NOW.";

// Passes the work's progress on to the window's and lets the test look at the window after each
// step, while the work is still running.
class Watching : public Progress {
public:
    Watching(Progress& shown, std::function<void(std::uint64_t step)> look) : shown_(shown), look_(std::move(look)) {}
    void stage(const std::string& what, std::uint64_t total) override { shown_.stage(what, total); }
    void advance(std::uint64_t done) override
    {
        shown_.advance(done);
        look_(++steps_);
    }

private:
    Progress& shown_;
    std::function<void(std::uint64_t)> look_;
    std::uint64_t steps_ = 0;
};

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

TEST(ProgressDialog, ALongPackHoldsOffTheWindowWhichStillRepaints)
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
        for (int folder = 0; folder < 20; ++folder)
            for (int file = 0; file < 150; ++file)
                shown.launcher.root.write("Source/folder" + std::to_string(folder) + "/file" + std::to_string(file) + ".txt",
                                          "a small file");
        const std::string source = shown.launcher.root / "Source";
        const std::string target = shown.launcher.root / "packed.pod";

        QtPlayer seam(&window);
        seam.setProgressShowAfter(c.showAfter);
        QPushButton* setModDir = window.modPage->setModDirButton;
        QSignalSpy clicked(setModDir, &QPushButton::clicked);
        PaintCounter paints(window);

        std::uint64_t steps = 0, visibleSteps = 0, modalSteps = 0;
        bool cancelButton = false, closed = false;
        int paintsDuringWork = 0;
        {
            const std::unique_ptr<Progress> progress = seam.startProgress("Packing the game's archive");
            Watching watching(*progress, [&](std::uint64_t step) {
                steps = step;
                QProgressDialog* dialog = shown.dialog();
                if (dialog == nullptr)
                    return;
                if (dialog->isVisible()) {
                    ++visibleSteps;
                    modalSteps += dialog->windowModality() == Qt::WindowModal && dialog->parentWidget() == &window &&
                                  QApplication::activeModalWidget() == dialog;
                    cancelButton = cancelButton || dialog->findChild<QPushButton*>() != nullptr;
                }
                if (step == 10) {
                    paints.count = 0;
                    window.update(); // a repaint is due from here on
                }
                if (step == 400)
                    paintsDuringWork = paints.count; // before the test's own input pumps events
                if (step == 500) {
                    click(setModDir);
                    closed = window.close();
                }
            });
            BuildPod(std::string(source), std::string(target), watching);
        }

        ASSERT_GT(steps, 3000u);
        EXPECT_TRUE(std::filesystem::exists(target));
        EXPECT_EQ(visibleSteps, c.dialogShown ? steps : 0u);
        EXPECT_EQ(modalSteps, visibleSteps);
        EXPECT_FALSE(cancelButton);
        EXPECT_GT(paintsDuringWork, 0) << "the window did not repaint while the work ran";
        EXPECT_FALSE(closed);
        EXPECT_TRUE(window.isVisible());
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

TEST(ProgressDialog, ShowsTheStageAndItsCountWithoutACancelButton)
{
    ShownLauncher shown;
    TLauncher& window = shown.window();
    ASSERT_TRUE(showActive(window));
    QtPlayer seam(&window);
    seam.setProgressShowAfter(0ms);

    std::unique_ptr<Progress> progress = seam.startProgress("Launching the game");
    QProgressDialog* dialog = shown.dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->isVisible()); // not before the work has begun

    progress->stage("Unpacking the language backup", 3);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Launching the game");
    EXPECT_EQ(dialog->labelText(), "Unpacking the language backup\n0 of 3");
    EXPECT_EQ(dialog->maximum(), 3);
    EXPECT_EQ(dialog->findChild<QPushButton*>(), nullptr);

    // Neither Escape nor the title bar's close ends the dialog before the work ends.
    press(dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog->close());
    EXPECT_TRUE(dialog->isVisible());

    progress->stage("Copying the mods' files", 0);
    EXPECT_EQ(dialog->labelText(), "Copying the mods' files\n0");
    EXPECT_EQ(dialog->maximum(), 0) << "a total not known in advance shows a busy bar";

    progress.reset();
    EXPECT_EQ(shown.dialog(), nullptr);
}

TEST(ProgressDialog, AQuestionAskedDuringTheWorkComesAboveTheDialogAndIsAnswered)
{
    ShownLauncher shown;
    TLauncher& window = shown.window();
    ASSERT_TRUE(showActive(window));
    QtPlayer seam(&window);
    seam.setProgressShowAfter(0ms);
    const std::unique_ptr<Progress> progress = seam.startProgress("Scanning the mods");
    progress->stage("Looking at the mod folders", 10);
    QProgressDialog* dialog = shown.dialog();
    ASSERT_TRUE(dialog != nullptr && dialog->isVisible());

    QWidget* boxParent = nullptr;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            ADD_FAILURE() << "no question box is open";
            return;
        }
        boxParent = box->parentWidget();
        click(box->button(QMessageBox::Yes));
        if (box->isVisible()) {
            ADD_FAILURE() << "the player's click did not reach the box";
            box->done(QMessageBox::No);
        }
    });
    EXPECT_TRUE(seam.askYesNo(Player::Kind::Question, "Replace the file?"));
    EXPECT_EQ(boxParent, dialog);
    EXPECT_TRUE(dialog->isVisible());
}

} // namespace
} // namespace vk2l::test
