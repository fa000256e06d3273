// Cancel pressed in the real progress dialog while the launch runs on its worker thread: at each
// step the game's files are as they were, nothing is left behind and nothing is started.

#include "app/mod_launcher_page.h"
#include "app/qt_player.h"
#include "app_helpers.h"
#include "launch/launcher_settings.h"
#include "launcher_fixture.h"
#include "platform/paths/native_path.h"
#include "player_input.h"
#include "support/folder_snapshot.h"
#include "support/launch_steps.h"

#include <QApplication>
#include <QCloseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>

namespace vk2l::test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

using PausePoint = decltype(LaunchStep::reached);

// The script's boxes, and long work run as the window runs it: on a worker thread behind the real
// progress dialog. The work stops once at the test's point and waits there until the test has
// pressed Cancel, so that the Cancel lands at that very step however fast the disk is.
class DialogPlayer : public ScriptedPlayer {
public:
    void setWindow(QWidget* window)
    {
        qt_.setWindow(window);
        qt_.setCloseAsker(this);
    }
    void pauseAt(PausePoint point) { point_ = std::move(point); }
    bool paused() const { return paused_.load(); }
    void resume()
    {
        resumed_.store(true);
        resumed_.notify_all();
    }

    TaskEnd runTask(const std::string& title, const std::function<void(Progress&)>& work) override
    {
        qt_.setProgressShowAfter(showAfter);
        return qt_.runTask(title, [&](Progress& real) {
            Pausing pausing(real, *this);
            work(pausing);
        });
    }
    // How long the work runs before its dialog shows (at once unless set).
    std::chrono::milliseconds showAfter = 0ms;

private:
    class Pausing : public Progress {
    public:
        Pausing(Progress& real, DialogPlayer& player) : real_(real), player_(player) {}
        void stage(const std::string& what, std::uint64_t total) override
        {
            stage_ = what;
            total_ = total;
            done_ = bytes_ = 0;
            pauseWhenDue();
            real_.stage(what, total);
        }
        void advance(std::uint64_t done) override
        {
            done_ = done;
            pauseWhenDue();
            real_.advance(done);
        }
        void bytes(std::uint64_t done, std::uint64_t total) override
        {
            bytes_ = done;
            pauseWhenDue();
            real_.bytes(done, total);
        }
        bool stopRequested() const override { return real_.stopRequested(); }

    private:
        void pauseWhenDue()
        {
            if (player_.paused_ || !player_.point_ || !player_.point_(stage_, done_, total_, bytes_))
                return;
            player_.paused_.store(true);
            player_.resumed_.wait(false);
        }
        Progress& real_;
        DialogPlayer& player_;
        std::string stage_;
        std::uint64_t total_ = 0, done_ = 0, bytes_ = 0;
    };

    QtPlayer qt_;
    PausePoint point_;
    std::atomic<bool> paused_{false};
    std::atomic<bool> resumed_{false};
};

TEST(LaunchCancel, CancelInTheDialogAtEachStepLeavesTheGameAsItWasAndStartsNothing)
{
    for (const LaunchStep& step : launchSteps()) {
        SCOPED_TRACE(step.name);
        LauncherFixture launcher;
        launcher.installGame();
        launcher.backUpGame();
        launcher.rememberString(setting::VK2InstallDir, launcher.gameDir());
        launcher.rememberString(setting::MODDir, launcher.modDir());
        for (const char* file : {"art/a.tex", "art/big.tex", "sky/z.tex"})
            launcher.root.write(std::string("Mods/[VK2L]Large/") + file, file);
        fs::resize_file(launcher.root / "Mods/[VK2L]Large/art/big.tex", largeModFile);
        // A game started anyway would fail to start with a box that the script does not expect.
        const ScopedEnvironment noRunner("VK2L_GAME_RUNNER", launcher.root / "no-runner");

        DialogPlayer player;
        TLauncher window(player, fs::path(launcher.launcherDir()) / "vk2l");
        player.setWindow(&window);
        window.startUp();
        ASSERT_TRUE(showActive(window));
        tick(window, "Large");
        const Buttons buttons = buttonsOf(window);
        const auto gameBefore = folderSnapshot(launcher.gameDir());
        const auto launcherBefore = folderSnapshot(launcher.launcherDir());

        player.pauseAt(step.reached);
        bool cancelPressed = false;
        QTimer pressing;
        QObject::connect(&pressing, &QTimer::timeout, [&] {
            auto* dialog = window.findChild<QProgressDialog*>();
            if (!player.paused() || dialog == nullptr || !dialog->isVisible())
                return;
            pressing.stop();
            click(dialog->findChild<QPushButton*>());
            cancelPressed = dialog->labelText().endsWith("Cancelling...");
            player.resume();
        });
        pressing.start(1);
        click(window.modPage->launchButton);

        EXPECT_TRUE(player.paused()) << "the launch never reached the step";
        EXPECT_TRUE(cancelPressed);
        EXPECT_EQ(window.findChild<QProgressDialog*>(), nullptr);
        EXPECT_EQ(folderSnapshot(launcher.gameDir()), gameBefore);
        EXPECT_EQ(folderSnapshot(launcher.launcherDir()), launcherBefore);
        EXPECT_EQ(buttonsOf(window), buttons);
        player.verifyDone();
    }
}

TEST(LaunchCancel, ClosingTheWindowWhileALaunchRunsAsksAndNoKeepsItRunning)
{
    LauncherFixture launcher;
    launcher.installGame();
    launcher.backUpGame();
    launcher.rememberString(setting::VK2InstallDir, launcher.gameDir());
    launcher.rememberString(setting::MODDir, launcher.modDir());
    launcher.root.write("Mods/[VK2L]Large/art/big.tex", "big");
    fs::resize_file(launcher.root / "Mods/[VK2L]Large/art/big.tex", largeModFile);
    const ScopedEnvironment noRunner("VK2L_GAME_RUNNER", launcher.root / "no-runner");

    DialogPlayer player;
    // The dialog not shown yet, the window is not blocked by it: the close reaches the window.
    player.showAfter = std::chrono::hours(1);
    TLauncher window(player, fs::path(launcher.launcherDir()) / "vk2l");
    player.setWindow(&window);
    window.startUp();
    ASSERT_TRUE(showActive(window));
    tick(window, "Large");
    const auto gameBefore = folderSnapshot(launcher.gameDir());
    const std::string question =
        "The launcher is still working.\r\nDo you want to stop it and close the launcher once it has stopped?";

    player.pauseAt(launchSteps().front().reached);
    int step = 0;
    bool keptRunning = false;
    QTimer closing;
    QObject::connect(&closing, &QTimer::timeout, [&] {
        if (!player.paused())
            return;
        switch (step++) {
        case 0:
            player.expect(Player::Kind::Question, question, Player::Answer::No);
            EXPECT_FALSE(window.close());
            break;
        case 1: // the question was answered after the close event: No kept the window and the work
            keptRunning = window.isVisible() && !player.shown().empty();
            player.expect(Player::Kind::Question, question, Player::Answer::Yes);
            EXPECT_FALSE(window.close()) << "the window waits for the work to stop";
            break;
        default:
            closing.stop();
            player.resume();
        }
    });
    closing.start(1);
    click(window.modPage->launchButton);

    EXPECT_TRUE(keptRunning);
    QApplication::processEvents(); // the close, once the work has stopped
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(folderSnapshot(launcher.gameDir()) == gameBefore) << "the stopped launch changed the game";
    player.verifyDone();
}

} // namespace
} // namespace vk2l::test
