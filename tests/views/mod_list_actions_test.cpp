// The mod list's actions around the session as every window runs them: the scan and its memo,
// a moved mod and its tick, and the boundary that turns a handler's error into its box.

#include "session_fixture.h"

#include "platform/errors/launcher_error.h"
#include "platform/fs/advisory_lock.h"
#include "session/session_lock.h"
#include "views/handler_errors.h"
#include "views/mod_list_actions.h"
#include "views/window_texts.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace vk2l {
namespace {

using test::SessionFixture;

// The order is the point: the rows, then the memo, and the error box last, so the player sees the
// list behind the box. A scan that could not prepare a mod still counts as read.
TEST(ModListActions, AScanDrawsTheRowsThenTheMemoThenTellsWhatItCouldNotPrepare)
{
    SessionFixture launcher;
    launcher.root.write("Mods/[VK2L]Alpha/a.txt", "a");
    // The packed archive gives the scan something to prepare, and that is the work the held lock
    // stops. Alpha needs no unpacking.
    launcher.root.write("Mods/[VK2L]Packed/skin.pod", "POD3 and an archive waiting to be unpacked");
    launcher.session->lock().setPatience(std::chrono::milliseconds(100));
    const std::optional<AdvisoryLock> other = AdvisoryLock::tryTake(launcherLockFile(), "vk2l-cli launch, process 4711");
    ASSERT_TRUE(other);

    Memo memo;
    std::vector<std::string> drawn;
    launcher.player.expectStartingWith(Player::Kind::Error, "The launcher's files are in use by vk2l-cli launch");
    const bool read = scanMods(
        *launcher.session, memo, false,
        [&] { drawn.push_back("rows " + std::to_string(launcher.session->state.Mods.size())); },
        [&] { drawn.push_back("memo, boxes so far " + std::to_string(launcher.player.shown().size())); });
    EXPECT_TRUE(read);
    EXPECT_EQ(drawn, (std::vector<std::string>{"rows 2", "memo, boxes so far 0"}));
    EXPECT_EQ(memo.lines().front(), texts::welcome);
    launcher.player.verifyDone();
}

// First a cancelled scan over a memo that already shows a readme, then a full scan whose note must
// survive the switch to a mod's readme.
TEST(ModListActions, ACancelledScanKeepsTheMemoAndAScansNotesStayUnderEachReadme)
{
    SessionFixture launcher;
    launcher.root.write("Mods/[VK2L]Alpha/readme.txt", "Alpha's readme");
    launcher.root.write("Mods/[VK2L]Alpha/a.txt", "a");
    Memo memo;
    ModINFO shownBefore;
    shownBefore.Readme = std::vector<std::string>{"the readme of the mod shown before"};
    // Fills the memo with text that no scan would write, so an overwritten memo could not pass for
    // a kept one.
    memo.showMod(shownBefore);
    const std::vector<std::string> before = memo.lines();
    int filled = 0;
    launcher.player.cancelNextTask();
    // Returns false for a cancel, yet calls the rows callback once. The memo callback may be left
    // empty, as may both in the scan below.
    EXPECT_FALSE(scanMods(*launcher.session, memo, false, [&] { ++filled; }, {}));
    EXPECT_EQ(filled, 1); // the list drawn as it stands
    EXPECT_EQ(memo.lines(), before);

    // An archive the scan cannot unpack is told in the memo, and stays under every readme.
    launcher.root.write("Mods/[VK2L]Alpha/skin.pod", "not an archive at all");
    ASSERT_TRUE(scanMods(*launcher.session, memo, false, {}, {}));
    ASSERT_EQ(launcher.session->state.Mods.size(), 1u);
    ASSERT_EQ(memo.scanNotes().size(), 1u);
    EXPECT_EQ(memo.scanNotes()[0].rfind("Mod Alpha: the archive \"skin.pod\" was not unpacked: ", 0), 0u)
        << memo.scanNotes()[0];
    // After a scan the memo holds the welcome line, the count and then the notes, in that order.
    EXPECT_EQ(memo.lines(), (std::vector<std::string>{texts::welcome, "You have 1 mods in your mod dir.", memo.scanNotes()[0]}));
    const ModINFO& alpha = launcher.session->state.Mods[0];
    memo.showMod(alpha);
    // With a mod shown, its readme comes first, then one blank line, then the scan's notes.
    std::vector<std::string> expected = alpha.Readme.value();
    expected.emplace_back();
    expected.push_back(memo.scanNotes()[0]);
    EXPECT_EQ(memo.lines(), expected);
    launcher.player.verifyDone();
}

// Ticks are passed by row, but rows shift when mods come and go, so the refresh has to carry them
// over by mod.
TEST(ModListActions, ARefreshKeepsTheTicksByNameWhateverTheRowsBecame)
{
    SessionFixture launcher;
    launcher.addMod("Beta", {{"b.txt", "b"}});
    launcher.addMod("Gamma", {{"c.txt", "c"}});
    ASSERT_EQ(launcher.session->modNames(), (std::vector<std::string>{"Beta", "Gamma"}));
    // A new mod comes first in the list, and one ticked mod is gone.
    launcher.root.write("Mods/[VK2L]Alpha/a.txt", "a");
    std::filesystem::remove_all(launcher.root / "Mods/[VK2L]Beta");
    Memo memo;
    // The ticks passed belong to the old rows, Beta and Gamma. Carried over by position they would
    // tick Alpha, now in row 0; by name, only Gamma stays ticked and the new Alpha starts
    // unticked.
    const RefreshView view = refreshMods(*launcher.session, memo, false, {true, true}, {}, {});
    EXPECT_TRUE(view.read);
    EXPECT_EQ(launcher.session->modNames(), (std::vector<std::string>{"Alpha", "Gamma"}));
    EXPECT_EQ(view.ticks, (std::vector<bool>{false, true}));

    // Cancelled: the rows and their ticks as they were.
    launcher.player.cancelNextTask();
    // The ticks differ from the ones just returned, so getting {true, false} back shows that a
    // cancel returns what was passed in.
    const RefreshView cancelled = refreshMods(*launcher.session, memo, false, {true, false}, {}, {});
    EXPECT_FALSE(cancelled.read);
    EXPECT_EQ(cancelled.ticks, (std::vector<bool>{true, false}));
    launcher.player.verifyDone();
}

// The session reorders its mods, while the view returns the ticks in the new order and the row
// where the moved mod now stands. When the move fails, the order and the ticks stay as they were.
TEST(ModListActions, AMovedModTakesItsTickAlongAndABusyStoreMovesNothing)
{
    SessionFixture launcher;
    launcher.addMod("Alpha", {{"a.txt", "a"}});
    launcher.addMod("Beta", {{"b.txt", "b"}});
    launcher.addMod("Gamma", {{"c.txt", "c"}});
    ASSERT_EQ(launcher.session->modNames(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));

    // Row 0 goes after row 2: Alpha leaves the front, Beta and Gamma move up, and Alpha lands in
    // row 2 with its tick.
    ModMoveView view = moveModClicked(*launcher.session, {true, false, false}, 0, ModMove::After, 2);
    EXPECT_TRUE(view.moved);
    EXPECT_EQ(launcher.session->modNames(), (std::vector<std::string>{"Beta", "Gamma", "Alpha"}));
    EXPECT_EQ(view.ticks, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(view.row, 2u);

    // Row 5 is beyond the three rows. No box is scripted here, so the request has to be dropped
    // silently.
    view = moveModClicked(*launcher.session, view.ticks, 5, ModMove::Before, 0);
    EXPECT_FALSE(view.moved); // no such row: nothing, and no box

    launcher.session->lock().setPatience(std::chrono::milliseconds(100));
    const std::optional<AdvisoryLock> other = AdvisoryLock::tryTake(launcherLockFile(), "vk2l-cli launch, process 4711");
    ASSERT_TRUE(other);
    launcher.player.expectStartingWith(Player::Kind::Error, "The launcher's files are in use by vk2l-cli launch");
    // This move is valid in itself, so only the held lock can stop it. The order is checked
    // afterwards because a move that cannot be stored must not remain in the session either.
    view = moveModClicked(*launcher.session, {false, false, true}, 2, ModMove::Before, 0);
    EXPECT_FALSE(view.moved);
    EXPECT_EQ(view.ticks, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(launcher.session->modNames(), (std::vector<std::string>{"Beta", "Gamma", "Alpha"}));
    launcher.player.verifyDone();
}

// runGuarded is the boundary around a handler: whatever the handler throws must end there as a box
// and not reach the caller.
TEST(HandlerErrors, EveryErrorOfAHandlerEndsInOneBoxWithItsText)
{
    struct Case {
        const char* what;
        std::function<void()> handler;
        const char* box; // nothing: no box
    };
    // The int stands for a thrown value with no what() to show, which gets the general text
    // instead. A null box means that the handler ends well and no box may come.
    const Case cases[] = {
        {"the launcher's own error", [] { throw LauncherError("Cannot open folder \"x\": gone"); },
         "Cannot open folder \"x\": gone"},
        {"another exception", [] { throw std::runtime_error("out of luck"); }, "out of luck"},
        {"something that is not an exception", [] { throw 42; }, texts::unknownError},
        {"a handler that ends well", [] {}, nullptr},
    };
    for (const Case& c : cases) {
        // A new player for each case, so the count of boxes shown starts at zero and a failure
        // does not carry over into the next one.
        test::ScriptedPlayer player;
        if (c.box != nullptr)
            player.expectError(c.box);
        runGuarded(player, c.handler);
        player.verifyDone();
        EXPECT_EQ(player.shown().size(), c.box != nullptr ? 1u : 0u) << c.what;
    }
}

} // namespace
} // namespace vk2l
