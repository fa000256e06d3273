// Cancel pressed in the real progress dialog, with the mouse or Escape, while the launch runs on
// its worker thread: at each step the game's files are as they were and nothing is started.

#include "support/folder_snapshot.h"
#include "support/launch_steps.h"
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

} // namespace
} // namespace vk2l::test
