// The player's order of the list through the session: every scan arranges the catalogue in the
// stored order, a move never loses one another front end made meanwhile, and a list file moves
// its mods into its line order.

#include "session_fixture.h"

#include "launch/stored_settings.h"

#include <gtest/gtest.h>

namespace vk2l {
namespace {

using test::SessionFixture;
using Names = std::vector<std::string>;

TEST(SessionListOrder, ScansFollowTheStoredOrderAndMovesKeepEachOthers)
{
    SessionFixture launcher;
    launcher.addMod("Alpha", {{"x/a.txt", "a"}});
    launcher.addMod("Beta", {{"x/b.txt", "b"}});
    launcher.addMod("Gamma", {{"x/c.txt", "c"}});
    LauncherSession& window = *launcher.session;
    ASSERT_EQ(window.modNames(), (Names{"Alpha", "Beta", "Gamma"}));

    // Another front end, started meanwhile, moves Gamma to the top.
    test::ScriptedPlayer otherPlayer;
    LauncherSession other(launcher.root / "Launcher/vk2l", "another test", otherPlayer);
    other.readStoredChoices();
    other.scan(false, false);
    ASSERT_TRUE(other.moveMod(2, ModMove::Top));
    EXPECT_EQ(other.modNames(), (Names{"Gamma", "Alpha", "Beta"}));

    // The window still shows the folder's order; its move of Alpha keeps Gamma's.
    ASSERT_TRUE(window.moveMod(0, ModMove::Bottom));
    EXPECT_EQ(window.modNames(), (Names{"Gamma", "Beta", "Alpha"}));
    EXPECT_EQ(window.state.Mods[2].Folder, launcher.root / "Mods/[VK2L]Alpha");
    EXPECT_EQ(readStoredSettings().modOrder, "Gamma\rBeta\rAlpha\r");

    window.scan(false, false);
    EXPECT_EQ(window.modNames(), (Names{"Gamma", "Beta", "Alpha"}));
    EXPECT_EQ(window.state.Mods[0].Files.size(), 1u);

    // A list file: its mods take their rows in its line order; Beta keeps its row.
    EXPECT_EQ(window.takeModList("Alpha\rGone\rGamma\r"), Names{"Gone"});
    EXPECT_EQ(window.modNames(), (Names{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(window.state.SelectedMods, "Alpha\rGamma\r");
    EXPECT_EQ(window.storedTicks(), (std::vector<bool>{true, false, true}));
    ASSERT_TRUE(window.storeSelectionAndOrder());
    const StoredSettings stored = readStoredSettings();
    EXPECT_EQ(stored.modOrder, ""); // the folder's order again
    EXPECT_EQ(stored.selectedMods, "Alpha\rGamma\r");
}

} // namespace
} // namespace vk2l
