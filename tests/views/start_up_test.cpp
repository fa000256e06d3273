// Start-up and close as every window runs them: the order of the window's steps and the boxes
// between them, and what the close stores.

#include "session_fixture.h"

#include "launch/stored_settings.h"
#include "platform/fs/advisory_lock.h"
#include "session/session_lock.h"
#include "views/start_up.h"
#include "views/window_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vk2l {
namespace {

using test::ScriptedPlayer;
using test::SessionFixture;

// Only the buttons that are set leave a word, in this fixed order, so launch with restore gives
// "buttons: launch restore" and a page with none set gives a bare "buttons:". The expected logs
// below rely on that order.
std::string buttonsText(const ModPageButtons& buttons)
{
    std::string text = "buttons:";
    text += buttons.launch ? " launch" : "";
    text += buttons.backup ? " backup" : "";
    text += buttons.restore ? " restore" : "";
    return text;
}

// What the window was asked to draw, and the boxes shown between the steps, in one line.
struct StartUpLog {
    // The log keeps a reference to the player, not a copy, so the player has to outlive it.
    explicit StartUpLog(const ScriptedPlayer& player) : player_(player) {}

    // Each step captures this log's address, so the log must stay alive and in place for as long
    // as the returned steps can be called.
    StartUpSteps steps()
    {
        StartUpSteps steps;
        steps.showCaption = [this](const std::string& caption) { add("caption " + caption); };
        steps.showNoTags = [this](bool ticked) { add(ticked ? "no tags: ticked" : "no tags: not ticked"); };
        steps.showLoadManual = [this](bool ticked) { add(ticked ? "manual box: ticked" : "manual box: not ticked"); };
        // The text of Edit1 stands for all the values: enough to show when the settings were drawn
        // and that they were filled in.
        steps.showGameSettings = [this](const GameSettingsValues& values) {
            add("settings " + values[gameSettingIndex("Edit1")].text);
        };
        steps.showButtons = [this](const ModPageButtons& buttons) { add(buttonsText(buttons)); };
        steps.scanMods = [this] { add("scan"); };
        steps.applySelection = [this] { add("ticks"); };
        steps.showFirstPage = [this] { add("first page"); };
        steps.showManual = [this] { add("manual"); };
        return steps;
    }

    // Boxes shown since the previous step are written first, which puts them in the log between
    // the two steps where they appeared.
    void add(const std::string& line)
    {
        boxes();
        lines.push_back(line);
    }
    // Picks up boxes shown after the last step, which no further add() would collect; call it once
    // the run is over.
    std::vector<std::string> done()
    {
        boxes();
        return lines;
    }

    std::vector<std::string> lines;

private:
    // seen_ counts the player's boxes already logged, so each gets one line however often this
    // runs. Texts are cut to 40 characters, which is why the first-run box ends in "Launc" below,
    // while the shorter backup box appears whole.
    void boxes()
    {
        for (; seen_ < player_.shown().size(); ++seen_)
            lines.push_back("box " + player_.shown()[seen_].text.substr(0, 40));
    }
    const ScriptedPlayer& player_;
    std::size_t seen_ = 0;
};

// Carries the "caption " that showCaption puts before the text, so it can stand directly as the
// first line of an expected log.
const std::string caption = "caption Velkaranth 2 MOD Launcher v1.12 build 050406-1830 by the VK2L team";

TEST(StartUp, TheFirstRunSaysSoAndStillReadsTheMods)
{
    test::TempFolder root;
    test::ScopedSettingsStore settings(root / "registry");
    root.write("Launcher/vk2l", "");
    ScriptedPlayer player;
    LauncherSession session(root / "Launcher/vk2l", "a test", player);
    FolderDialog gameDialog{texts::gameFolderTitle, {}};
    FolderDialog modDialog{texts::modFolderTitle, {}};
    StartUp startUp(session, gameDialog, modDialog);
    StartUpLog log(player);
    // Announced before run(), because the box comes up while run() is working.
    player.expectWarning(texts::firstRun);
    startUp.run(log.steps());
    // With no game remembered, no settings, buttons or tick boxes are drawn; the box follows the
    // caption and the mods are scanned all the same.
    EXPECT_EQ(log.done(), (std::vector<std::string>{caption, "box This is the first time you run the Launc", "scan",
                                                     "ticks", "first page"}));
    EXPECT_EQ(startUp.view().buttons, ModPageButtons{});
    EXPECT_FALSE(session.state.Initializing);
    player.verifyDone();
}

TEST(StartUp, ARememberedGameIsShownAndToldBeforeTheModsAreRead)
{
    struct Case {
        const char* what;
        bool backedUp;   // a Backup in an earlier run: the game is swapped
        bool loadManual; // the manual box stored ticked
        std::vector<std::string> log;
    };
    // The buttons are drawn twice: launch alone before the settings, then with backup or restore
    // once these are shown. "manual" closes the log only where the manual box was stored ticked.
    const Case cases[] = {
        {"unswapped, no backup yet: Backup is due",
         false,
         true,
         {caption, "no tags: ticked", "manual box: ticked", "buttons: launch", "settings 1024", "buttons: launch backup",
          "box Please hit the backup button NOW.", "scan", "ticks", "first page", "manual"}},
        {"swapped: Restore, and nothing to tell",
         true,
         false,
         {caption, "no tags: ticked", "manual box: not ticked", "buttons: launch", "settings 1024",
          "buttons: launch restore", "scan", "ticks", "first page"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SessionFixture launcher;
        if (c.backedUp)
            launcher.backUp();
        // Both ticks go into the store before run(), which draws the boxes from what is stored.
        storeSimpleDirs(true);
        storeLoadManual(c.loadManual);
        FolderDialog gameDialog{texts::gameFolderTitle, {}};
        FolderDialog modDialog{texts::modFolderTitle, {}};
        StartUp startUp(*launcher.session, gameDialog, modDialog);
        StartUpLog log(launcher.player);
        if (!c.backedUp)
            launcher.player.expectWarning(texts::backupNow);
        startUp.run(log.steps());
        EXPECT_EQ(log.done(), c.log);
        // The choosers open where the stored folders are.
        EXPECT_EQ(gameDialog.Directory, std::filesystem::path(launcher.root / "Game"));
        EXPECT_EQ(modDialog.Directory, std::filesystem::path(launcher.root / "Mods"));
        launcher.player.verifyDone();
    }
}

TEST(StartUp, TheTagBoxIsNeverTickedWhenTheModFolderIsTheGameFolder)
{
    SessionFixture launcher;
    // Both folders are now the same and the tick is stored, so whether it survives depends on
    // which folders are known when the rule is applied.
    storeModDir(launcher.root / "Game");
    storeSimpleDirs(true);
    FolderDialog gameDialog{texts::gameFolderTitle, {}};
    FolderDialog modDialog{texts::modFolderTitle, {}};
    StartUp startUp(*launcher.session, gameDialog, modDialog);
    launcher.player.expectWarning(texts::backupNow);
    // No step is set here, so the run has to cope with empty callbacks; the result is read from
    // view() instead of a log.
    startUp.run({});
    // The rule runs before the game folder is read: with the mod folder known it keeps the tick.
    EXPECT_TRUE(startUp.view().noTags);
    // Afterwards, with both folders known, a click cannot tick it.
    EXPECT_FALSE(noTagsTick(launcher.session->state, true));
    launcher.player.verifyDone();
}

TEST(Close, TheTicksAreStoredAsTheSelectionAndABusyStoreIsTold)
{
    SessionFixture launcher;
    launcher.addMod("Alpha", {{"a.txt", "a"}});
    launcher.addMod("Beta", {{"b.txt", "b"}});
    // The ticks follow the order of the mods: false for Alpha and true for Beta, so the stored
    // selection is Beta's name alone, ended by a CR.
    runClose(*launcher.session, true, true, {false, true}, WindowPlacement{1, 2, 300, 200, false});
    StoredSettings stored = readStoredSettings();
    EXPECT_EQ(stored.selectedMods, "Beta\r");
    EXPECT_TRUE(stored.simpleDirs);
    EXPECT_TRUE(stored.loadManual);
    EXPECT_EQ(readWindowPlacement(), (WindowPlacement{1, 2, 300, 200, false}));

    // Limits the wait for the lock to a tenth of a second, so the close below gives up quickly
    // instead of holding up the test.
    launcher.session->lock().setPatience(std::chrono::milliseconds(100));
    // Held until the test ends, so the second close meets a taken lock. The text given here names
    // the holder, and its beginning comes back in the error expected next.
    const std::optional<AdvisoryLock> other = AdvisoryLock::tryTake(launcherLockFile(), "vk2l-cli launch, process 4711");
    ASSERT_TRUE(other);
    launcher.player.expectStartingWith(Player::Kind::Error, "The launcher's files are in use by vk2l-cli launch");
    // Every value differs from the first close: both flags off and both mods ticked. Anything
    // written in spite of the lock would therefore show in the checks below.
    runClose(*launcher.session, false, false, {true, true}, std::nullopt);
    stored = readStoredSettings();
    EXPECT_EQ(stored.selectedMods, "Beta\r"); // nothing written
    EXPECT_TRUE(stored.simpleDirs);
    launcher.player.verifyDone();
}

} // namespace
} // namespace vk2l
