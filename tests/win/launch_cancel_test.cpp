// Cancel pressed in the real progress dialog, with the mouse or Escape, while the launch runs on
// its worker thread: at each step the game's files are as they were and nothing is started.

#include "support/folder_snapshot.h"
#include "support/launch_steps.h"
#include "views/window_texts.h"
#include "win/progress_dialog.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vk2l::test {
namespace {

namespace fs = std::filesystem;

TEST(LaunchCancel, CancelOrEscapeInTheDialogAtEachStepLeavesTheGameAsItWasAndStartsNothing)
{
    for (const auto key : {WindowPlayer::CancelKey::Button, WindowPlayer::CancelKey::Escape}) {
        for (const LaunchStep& step : launchSteps()) {
            SCOPED_TRACE(std::string(step.name) + (key == WindowPlayer::CancelKey::Button ? ", Cancel" : ", Escape"));
            WindowFixture launcher;
            RecordedStart runner(launcher.root);
            launcher.installBackedUpGame(runner);
            for (const char* file : {"art/a.tex", "art/big.tex", "sky/z.tex"})
                launcher.root.write(std::string("Mods/[VK2L]Large/") + file, file);
            fs::resize_file(launcher.root / "Mods/[VK2L]Large/art/big.tex", largeModFile);

            win::LauncherWindow& window = launcher.start();
            tickMod(window, "Large");
            const Buttons buttons = buttonsOf(window);
            const auto gameBefore = folderSnapshot(launcher.gameDir().string());
            const auto launcherBefore = folderSnapshot(launcher.launcherDir().string());

            launcher.player.pressCancelAt(step.reached, key);
            click(window.modPage.launchButton.hwnd());

            const WindowPlayer::Pressed& pressed = launcher.player.pressed();
            EXPECT_TRUE(pressed.reached) << "the launch never reached the step";
            EXPECT_TRUE(pressed.dialogShown);
            EXPECT_TRUE(pressed.windowDisabled);
            EXPECT_NE(pressed.textAfter.find("Cancelling..."), std::string::npos) << pressed.textAfter;
            EXPECT_TRUE(pressed.cancelGreyedAfter);
            EXPECT_EQ(win::ProgressDialog::current(), nullptr);
            EXPECT_TRUE(IsWindowEnabled(window.hwnd()));
            EXPECT_EQ(folderSnapshot(launcher.gameDir().string()), gameBefore);
            EXPECT_EQ(folderSnapshot(launcher.launcherDir().string()), launcherBefore);
            EXPECT_EQ(buttonsOf(window), buttons);
            EXPECT_EQ(memoText(window).find("Game started"), std::string::npos) << memoText(window);
            EXPECT_EQ(logLines(window), std::vector<std::string>{"Launch! cancelled: the game was not started."});
            launcher.close();
            launcher.player.verifyDone();
        }
    }
}

// The window's close while a launch runs asks first: No keeps the launch going to the game's start
// and the window open; Yes stops the launch as Cancel does, and the window closes once it has.
TEST(LaunchCancel, ClosingTheWindowWhileALaunchRunsAsksAndNoKeepsItRunning)
{
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "Yes: stop and close" : "No: go on");
        WindowFixture launcher;
        RecordedStart runner(launcher.root);
        launcher.installBackedUpGame(runner);
        launcher.root.write("Mods/[VK2L]Large/art/big.tex", "big");
        fs::resize_file(launcher.root / "Mods/[VK2L]Large/art/big.tex", largeModFile);
        win::LauncherWindow& window = launcher.start();
        tickMod(window, "Large");
        const auto gameBefore = folderSnapshot(launcher.gameDir().string());

        launcher.player.expect(Player::Kind::Question, texts::taskRunningOnClose,
                               stop ? Player::Answer::Yes : Player::Answer::No);
        launcher.player.pressCancelAt(launchSteps().front().reached, WindowPlayer::CancelKey::CloseWindow);
        click(window.modPage.launchButton.hwnd());
        EXPECT_TRUE(launcher.player.pressed().reached) << "the launch never reached its first step";
        EXPECT_EQ(launcher.player.shown().at(0).buttons, Player::Buttons::YesNoDefaultNo);
        launcher.player.verifyDone();
        HWND shown = window.hwnd();
        pumpMessages(100, &window); // the close the dialog passes on once the work is over
        if (stop) {
            EXPECT_FALSE(IsWindow(shown)) << "the window did not close once the launch had stopped";
            EXPECT_EQ(folderSnapshot(launcher.gameDir().string()), gameBefore);
            launcher.window.reset();
        } else {
            EXPECT_TRUE(IsWindow(shown));
            EXPECT_NE(runner.record(), "") << "the game was not started";
            launcher.close();
        }
    }
}

} // namespace
} // namespace vk2l::test
