// Every action of the session that changes the game's files or the stored choices waits for
// the lock; while another launcher holds it, none of them changes anything.

#include "session_fixture.h"

#include "launch/stored_settings.h"
#include "platform/fs/advisory_lock.h"
#include "session/texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace vk2l {
namespace {

namespace fs = std::filesystem;
using test::SessionFixture;

// The lock is taken here under another holder's name, and each action is then tried through the
// session. The backup comes first because it needs the lock itself.
TEST(SessionLock, WhileAnotherHoldsTheLockNothingChanges)
{
    SessionFixture launcher;
    launcher.backUp();
    launcher.root.write("Mods/[VK2L]Packed/skin.pod", "POD3 and an archive waiting to be unpacked");
    // Each refused action waits this long for the lock before giving up, so a short patience keeps
    // the run of calls below quick.
    launcher.session->lock().setPatience(std::chrono::milliseconds(100));
    // The lock must stay held to the end of the test, so its owner is kept in a variable of the
    // whole scope.
    const std::optional<AdvisoryLock> other = AdvisoryLock::tryTake(launcherLockFile(), "vk2l-cli launch, process 4711");
    ASSERT_TRUE(other);
    const std::string busy = "vk2l-cli launch, process 4711";
    LauncherSession& session = *launcher.session;

    EXPECT_EQ(session.restore().result, GameResult::Busy);
    EXPECT_EQ(session.restore().reason, busy);
    EXPECT_EQ(session.backup().result, GameResult::Busy);
    EXPECT_EQ(session.launch({}, {}).rebuild.result, GameResult::Busy);
    EXPECT_EQ(session.chooseGameFolder(launcher.root / "Game").result, GameFolderOutcome::Result::Busy);
    // The folder offered differs from the stored one, so a change that slipped through would show
    // in the stored settings below.
    EXPECT_FALSE(session.chooseModFolder(launcher.root / "Game"));
    EXPECT_FALSE(session.saveSimpleDirs(true));
    EXPECT_FALSE(session.updateSelection([](const std::string&) { return std::string("Packed\r"); }));
    EXPECT_FALSE(session.saveOnClose(true, true, "Packed\r"));
    // The scan comes before the move and the removal, which address the mod by its place in the
    // list.
    EXPECT_TRUE(session.scan(false, true).busy); // read, but its archive left as it is
    EXPECT_FALSE(session.moveMod(0, ModMove::Bottom));
    EXPECT_FALSE(session.storeSelectionAndOrder());
    EXPECT_FALSE(session.removeMod(0)); // the Packed mod stays
    const ModInstallOutcome install = session.installMod(launcher.root / "none.zip", "", false, noProgress());
    // Where installing is not available, the outcome says so and need not report the lock.
    EXPECT_TRUE(install.busy || !install.available);
    EXPECT_EQ(session.lock().heldBy(), busy);
    EXPECT_EQ(busyText(session.lock().heldBy()),
              "The launcher's files are in use by vk2l-cli launch, process 4711. Nothing was changed: try again once it "
              "has finished.");

    // Reading the game's state works while the other holder keeps the lock.
    EXPECT_EQ(launcher.session->readGame().state, GameState::Swapped);
    EXPECT_TRUE(fs::exists(launcher.root / "Mods/[VK2L]Packed/skin.pod"));
    const StoredSettings stored = readStoredSettings();
    EXPECT_EQ(stored.modDir, fs::path(launcher.root / "Mods"));
    EXPECT_FALSE(stored.simpleDirs);
    EXPECT_EQ(stored.selectedMods, "");
}

// The change is a function applied to the text stored at that moment. Working from the session's
// own earlier copy would store "Beta\r" alone and lose Alpha's tick.
TEST(SessionLock, TheStoredSelectionIsChangedAsItIsNotAsItWasRead)
{
    SessionFixture launcher;
    launcher.addMod("Alpha", {{"art/a.tex", "a"}});
    launcher.addMod("Beta", {{"art/b.tex", "b"}});
    // Another front end ticks Alpha after this session read the stored choices.
    storeSelectedMods("Alpha\r");
    ASSERT_TRUE(launcher.session->updateSelection([](const std::string& stored) { return stored + "Beta\r"; }));
    EXPECT_EQ(readStoredSettings().selectedMods, "Alpha\rBeta\r");
    EXPECT_EQ(launcher.session->state.SelectedMods, "Alpha\rBeta\r");
}

// An action may call another that also takes the lock, so a second take by the same session must
// succeed at once.
TEST(SessionLock, ActionsWithinAnActionTakeItOnce)
{
    SessionFixture launcher;
    SessionLock& lock = launcher.session->lock();
    auto outer = lock.take();
    ASSERT_TRUE(outer);
    // With no patience left, a take that had to wait for the first one would fail here.
    lock.setPatience(std::chrono::milliseconds(0));
    EXPECT_TRUE(lock.take()); // held already, by this front end
    // The session's own hold is not reported as that of another launcher.
    EXPECT_EQ(lock.currentHolder(), "");
}

} // namespace
} // namespace vk2l
