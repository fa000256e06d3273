// The window and vk2l-cli share one lock: each waits for the other, and one that waits too long
// says who holds the lock and changes nothing.

#include "app/mod_launcher_page.h"
#include "app_helpers.h"
#include "launch/launcher_settings.h"
#include "launcher_fixture.h"
#include "platform/fs/advisory_lock.h"
#include "sample_game.h"
#include "session/session_lock.h"
#include "support/run_program.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace vk2l::test {
namespace {

namespace fs = std::filesystem;

TEST(WindowAndTerminal, TheWindowWaitsForTheTerminalAndChangesNothing)
{
    LauncherFixture launcher;
    launcher.installGame();
    launcher.backUpGame();
    launcher.rememberString(setting::VK2InstallDir, launcher.gameDir());
    TLauncher& window = launcher.start();
    window.session().lock().setPatience(std::chrono::milliseconds(100));
    const std::optional<AdvisoryLock> terminal = AdvisoryLock::tryTake(launcherLockFile(), "vk2l-cli launch, process 4711");
    ASSERT_TRUE(terminal);

    const std::string busy = "The launcher's files are in use by vk2l-cli launch, process 4711. Nothing was changed: try "
                             "again once it has finished.";
    launcher.player.expectError(busy).expectError(busy);
    window.modPage->restoreButton->click();
    window.modPage->launchButton->click();
    launcher.player.verifyDone();
    EXPECT_EQ(window.session().readGame().state, GameState::Swapped);
    EXPECT_EQ(buttonsOf(window), (Buttons{true, false, true}));
}

// A player whose boxes let a test act while the box is open, as a player would meanwhile.
class MeanwhilePlayer : public ScriptedPlayer {
public:
    std::function<void()> meanwhile;
    Answer showMessage(Kind kind, const std::string& text, Buttons buttons) override
    {
        if (meanwhile)
            std::exchange(meanwhile, {})();
        return ScriptedPlayer::showMessage(kind, text, buttons);
    }
};

TEST(WindowAndTerminal, TheTerminalWaitsForTheWindowAndSaysItIsTheWindow)
{
    LauncherFixture launcher;
    sample::makeMods(launcher.modDir());
    launcher.rememberString(setting::MODDir, launcher.modDir());
    MeanwhilePlayer player;
    // The skin-mod question comes while the window unpacks the mod's archive, holding the lock.
    ProgramRun select;
    player.meanwhile = [&] {
        select = runProgram({VK2L_CLI_PATH, "select", "--none"}, launcher.root.path());
    };
    player.expect(Player::Kind::Warning, skinPackQuestion, Player::Answer::No);
    TLauncher window(player, fs::path(launcher.launcherDir()) / "vk2l");
    window.startUp();
    player.verifyDone();
    EXPECT_EQ(select.status, 1);
    EXPECT_TRUE(select.err.starts_with("The launcher's files are in use by the launcher window, process ")) << select.err;
    // Once the window's scan is done, the terminal gets the lock.
    EXPECT_EQ(runProgram({VK2L_CLI_PATH, "select", "--none"}, launcher.root.path()).status, 0);
}

} // namespace
} // namespace vk2l::test
