// The first page's actions on the game's files as every window runs them: the buttons they leave,
// the activity log's lines and the boxes, around the session's calls.

#include "session_fixture.h"

#include "mods/mod_list_file.h"
#include "platform/fs/advisory_lock.h"
#include "platform/paths/native_path.h"
#include "session/session_lock.h"
#include "views/game_actions.h"
#include "views/window_texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vk2l {
namespace {

namespace fs = std::filesystem;
using test::SessionFixture;

// The buttons of a game folder holding the program, as start-up leaves them before a Backup.
const ModPageButtons beforeBackup{true, true, false};

// Each click gets the buttons the click before it returned, as a window would pass them on. The
// three values stand for Launch!, Backup and Restore, in that order, so {true, false, true} after
// a Backup means it can be launched or restored but not backed up again.
TEST(GameActions, BackupAndRestoreSetTheButtonsFromTheFilesAndSayWhatTheyDid)
{
    SessionFixture launcher;
    // The box is scripted before the click that shows it, because the answer has to be ready when
    // the action asks. The false leaves the box's "do not show again" check unticked, so the
    // choice is not stored.
    launcher.player.expectSuccess("Language.pod backup completed.\r\nW32ENSND.POD and LANGUAGE.POD swapped.", false);
    const ActionView backedUp = backupClicked(*launcher.session, beforeBackup);
    EXPECT_EQ(backedUp.buttons, (ModPageButtons{true, false, true}));
    // ASSERT rather than EXPECT: the next line reads log[0], which an empty log does not have.
    ASSERT_EQ(backedUp.log.size(), 1u);
    // rfind with position 0 can match only at the very start, so this checks the prefix and leaves
    // the rest of the line free to change.
    EXPECT_EQ(backedUp.log[0].rfind("Backup made: ", 0), 0u) << backedUp.log[0];

    launcher.player.expectSuccess("W32ENsnd.pod and language.pod swapped.\r\nOriginal language.pod restored.", false);
    const ActionView restored = restoreClicked(*launcher.session, backedUp.buttons);
    // The originals are back under their own names: Backup again, nothing to launch from.
    EXPECT_EQ(restored.buttons, (ModPageButtons{false, true, false}));
    ASSERT_EQ(restored.log.size(), 1u);
    EXPECT_EQ(restored.log[0].rfind("Restored: ", 0), 0u) << restored.log[0];

    // Restore with nothing to put back is refused in its box, and the log says why: Launch! as it was.
    launcher.player.expectStartingWith(Player::Kind::Warning, "The game's archives are under their own names");
    // All three buttons go in as true so that both outcomes can be seen: Restore must be turned
    // off by what the files say, while Launch! must come back as it was passed.
    const ActionView refused = restoreClicked(*launcher.session, ModPageButtons{true, true, true});
    ASSERT_EQ(refused.log.size(), 1u);
    EXPECT_EQ(refused.log[0].rfind("Restore not done: The game's archives are under their own names", 0), 0u)
        << refused.log[0];
    // A box's text may run over several lines, but an entry in the log may not. The prefix check
    // above would not notice a line break further on.
    EXPECT_EQ(refused.log[0].find('\n'), std::string::npos) << "one line";
    EXPECT_TRUE(refused.buttons.launch);
    EXPECT_FALSE(refused.buttons.restore);
    launcher.player.verifyDone();
}

// Two ways for a Backup to end without doing anything. A cancel is told in the log alone, a busy
// lock in an error box and the log. In both the buttons come back as passed and the game's state
// is read again, since unchanged buttons alone would not prove unchanged files.
TEST(GameActions, ACancelledOrBusyActionLeavesTheButtonsAsTheyWere)
{
    SessionFixture launcher;
    launcher.player.cancelNextTask();
    const ActionView cancelled = backupClicked(*launcher.session, beforeBackup);
    EXPECT_EQ(cancelled.buttons, beforeBackup);
    // No box (the player pressed Cancel), but the log keeps that he did.
    EXPECT_EQ(cancelled.log, std::vector<std::string>{"Backup cancelled: nothing was changed."});
    EXPECT_EQ(launcher.session->readGame().state, GameState::Unswapped);

    // The session waits this long for the lock before it gives up. A short wait keeps the test
    // quick, as the lock below is not released while the click runs.
    launcher.session->lock().setPatience(std::chrono::milliseconds(100));
    // The lock is held for as long as this variable lives, so it must stay a named local until the
    // click is over. Its text is what the box and the log give as the one using the files.
    const std::optional<AdvisoryLock> other = AdvisoryLock::tryTake(launcherLockFile(), "vk2l-cli launch, process 4711");
    ASSERT_TRUE(other);
    launcher.player.expectStartingWith(Player::Kind::Error, "The launcher's files are in use by vk2l-cli launch");
    const ActionView busy = backupClicked(*launcher.session, beforeBackup);
    EXPECT_EQ(busy.buttons, beforeBackup);
    ASSERT_EQ(busy.log.size(), 1u);
    EXPECT_EQ(busy.log[0].rfind("Backup not done: The launcher's files are in use by vk2l-cli launch", 0), 0u) << busy.log[0];
    EXPECT_EQ(launcher.session->readGame().state, GameState::Unswapped);
    launcher.player.verifyDone();
}

// One dialog object serves all three clicks, because its Directory carries the place to open next
// from one click to the following one. The answers are a closed chooser, a folder without the game
// and the fixture's game folder.
TEST(GameActions, SetVK2DirUsesOnlyAFolderWithTheGameAndOpensWhereItWasLeft)
{
    SessionFixture launcher;
    FolderDialog dialog{texts::gameFolderTitle, "/start"};
    const ModPageButtons none{};

    // An empty answer is a chooser closed without a folder: chosen is false and Directory keeps
    // its start value.
    launcher.player.answerFolder(std::nullopt);
    GameFolderView view = setGameDirClicked(*launcher.session, dialog, none);
    EXPECT_FALSE(view.chosen);
    EXPECT_EQ(dialog.Directory, fs::path("/start"));

    launcher.root.makeFolder("Empty");
    launcher.player.answerFolder(fs::path(launcher.root / "Empty"));
    launcher.player.expectStartingWith(Player::Kind::Error, "Could not find Velkaranth 2 executable!");
    view = setGameDirClicked(*launcher.session, dialog, none);
    // chosen only says that a folder was picked, not that it was accepted. A caller learns of the
    // refusal from the unchanged buttons and the empty log.
    EXPECT_TRUE(view.chosen);
    EXPECT_EQ(view.buttons, none); // the folder is not used
    EXPECT_EQ(dialog.Directory, fs::path(launcher.root / "Empty")); // but the chooser opens there next

    EXPECT_EQ(view.log, std::vector<std::string>{}) << "nothing set";

    launcher.player.answerFolder(fs::path(launcher.root / "Game"));
    view = setGameDirClicked(*launcher.session, dialog, none);
    EXPECT_EQ(view.buttons, beforeBackup);
    EXPECT_EQ(view.log, std::vector<std::string>{"Game folder set: \"" + pathText(launcher.root / "Game") + "\""});
    // Only the start of the title is compared, so text may follow it. front() is the title of the
    // first chooser, the one that was cancelled.
    EXPECT_EQ(launcher.player.chooserTitles().front().rfind(texts::gameFolderTitle, 0), 0u);
    launcher.player.verifyDone();
}

// Four launches with the same single tick: refused before the backup, then with a new archive,
// with the archive kept, and with a rebuild asked for by the last argument. Their order matters,
// since the third needs the archive that the second one built.
TEST(GameActions, LaunchTellsTheLogWhatItStartedAndWhenTheArchiveWasKept)
{
    SessionFixture launcher;
    FolderDialog dialog{texts::gameFolderTitle, {}};
    launcher.addMod("Skin", {{"art/skin.tex", "skin"}});

    // Not swapped yet: the launch is refused in its box, and the log keeps why.
    launcher.player.expectStartingWith(Player::Kind::Error, "The game's archives are not swapped");
    const ActionView refused = launchClicked(*launcher.session, dialog, beforeBackup, {true}, false);
    ASSERT_EQ(refused.log.size(), 1u);
    EXPECT_EQ(refused.log[0].rfind("Not launched: The game's archives are not swapped", 0), 0u) << refused.log[0];

    // Swaps the game's archives, without which the launches below would be refused like the one
    // above.
    launcher.backUp();
    const ActionView first = launchClicked(*launcher.session, dialog, beforeBackup, {true}, false);
    ASSERT_EQ(first.log.size(), 1u);
    EXPECT_EQ(first.log[0].rfind("Game started: morva2.exe, 1 mod, archive ", 0), 0u) << first.log[0];
    // Clears what was recorded as started, so that the check of the record at the end cannot be
    // met by an earlier launch.
    launcher.started.forget();

    const ActionView again = launchClicked(*launcher.session, dialog, beforeBackup, {true}, false);
    // A kept archive adds a second line, which names the option that would force a rebuild. The
    // first launch and the forced one leave one line each.
    ASSERT_EQ(again.log.size(), 2u);
    EXPECT_NE(again.log[0].find("(archive up to date)"), std::string::npos) << again.log[0];
    EXPECT_NE(again.log[1].find(texts::forceRebuild), std::string::npos) << again.log[1];
    launcher.started.forget();

    const ActionView rebuilt = launchClicked(*launcher.session, dialog, beforeBackup, {true}, true);
    ASSERT_EQ(rebuilt.log.size(), 1u);
    EXPECT_EQ(rebuilt.log[0].find("(archive up to date)"), std::string::npos) << rebuilt.log[0];
    EXPECT_NE(launcher.started.record(), "");
    launcher.player.verifyDone();
}

// Loading is split in two: loadListFile reorders the session's mods and returns the ticks, and
// storeLoadedList is a call of its own that reports success.
TEST(GameActions, AListFileTicksItsModsInItsOrderAndNamesTheOnesNotInTheList)
{
    SessionFixture launcher;
    launcher.addMod("Alpha", {{"a.txt", "a"}});
    launcher.addMod("Beta", {{"b.txt", "b"}});
    const fs::path file = launcher.root / "profile.vk2l";
    // The file holds one name before each "\r". It reverses the order in which the mods were
    // added, so the reorder is visible, and "Gone" matches no mod, so it must be named in the log
    // without costing Alpha its tick.
    saveModList(file, "Beta\rGone\rAlpha\r");

    const ListLoadView loaded = loadListFile(*launcher.session, file);
    EXPECT_EQ(launcher.session->modNames(), (std::vector<std::string>{"Beta", "Alpha"}));
    EXPECT_EQ(loaded.ticks, (std::vector<bool>{true, true}));
    ASSERT_EQ(loaded.log.size(), 1u);
    EXPECT_NE(loaded.log[0].find("\"Gone\""), std::string::npos) << loaded.log[0];
    EXPECT_TRUE(storeLoadedList(*launcher.session));

    // A file that is not a list changes nothing.
    launcher.root.write("not a list.vk2l", "hello\r\n");
    EXPECT_THROW(loadListFile(*launcher.session, launcher.root / "not a list.vk2l"), std::exception);
    EXPECT_EQ(launcher.session->modNames(), (std::vector<std::string>{"Beta", "Alpha"}));

    // Save list... writes the ticks shown, in the list's order.
    launcher.player.answerFile(fs::path(launcher.root / "saved.vk2l"));
    launcher.player.expectInformation(texts::listExported);
    // The order is still Beta, Alpha from the load, so {false, true} ticks Alpha alone and the
    // saved file reads "Alpha\r".
    saveListClicked(*launcher.session, {false, true});
    EXPECT_EQ(loadModList(launcher.root / "saved.vk2l"), "Alpha\r");
    launcher.player.verifyDone();
}

// Silencing is kept per box: ticking the check on Backup's box must not hide Restore's. It is also
// kept in the settings, which is why a second session is needed to show it.
TEST(GameActions, ASuccessBoxThePlayerSilencedStaysSilentInTheNextRunAndTheOthersStillShow)
{
    const std::string backupDone = "Language.pod backup completed.\r\nW32ENSND.POD and LANGUAGE.POD swapped.";
    const std::string restoreDone = "W32ENsnd.pod and language.pod swapped.\r\nOriginal language.pod restored.";
    SessionFixture launcher;
    // The true ticks the check that silences this box from now on.
    launcher.player.expectSuccess(backupDone, true);
    backupClicked(*launcher.session, beforeBackup);
    launcher.player.expectSuccess(restoreDone, false);
    const ActionView restored = restoreClicked(*launcher.session, ModPageButtons{true, false, true});

    // The next run reads the choice from the settings: Backup tells it in the log's line only.
    LauncherSession next(launcher.root / "Launcher/vk2l", "a test", launcher.player);
    // The new session uses the same launcher folder, and so the same settings, and must read them
    // before its first action. No box is scripted for the Backup that follows, so one that
    // appeared would be unexpected.
    next.readStoredChoices();
    const ActionView backedUp = backupClicked(next, restored.buttons);
    ASSERT_EQ(backedUp.log.size(), 1u);
    EXPECT_EQ(backedUp.log[0].rfind("Backup made: ", 0), 0u) << backedUp.log[0];
    launcher.player.verifyDone(); // no box came

    // The other boxes still show; a warning has no check to silence it.
    launcher.player.expectSuccess(restoreDone, false);
    restoreClicked(next, backedUp.buttons);
    launcher.player.expectStartingWith(Player::Kind::Warning, "The game's archives are under their own names");
    restoreClicked(next, ModPageButtons{true, true, true});

    // A tick while another launcher holds the lock is not stored, and says why.
    launcher.player.answerFile(fs::path(launcher.root / "saved.vk2l"));
    next.lock().setPatience(std::chrono::milliseconds(100));
    {
        // The inner block ends the lock's life, so the saves after it can store their choice
        // again.
        const std::optional<AdvisoryLock> other = AdvisoryLock::tryTake(launcherLockFile(), "vk2l-cli launch, process 4711");
        ASSERT_TRUE(other);
        // The two boxes come in this order: the success box is answered first, and only then does
        // storing its tick run into the lock.
        launcher.player.expectSuccess(texts::listExported, true);
        launcher.player.expectStartingWith(Player::Kind::Error, "The launcher's files are in use by vk2l-cli launch, process 4711.");
        // The list itself was saved, so the log line is the usual one although the tick could not
        // be stored.
        EXPECT_EQ(saveListClicked(next, {}), (std::vector<std::string>{texts::listExported}));
    }
    // The log has the line whether the box shows or not.
    launcher.player.answerFile(fs::path(launcher.root / "saved.vk2l"));
    // The box is expected once more because the earlier tick was lost to the lock. This time it is
    // stored, and the next save shows none.
    launcher.player.expectSuccess(texts::listExported, true);
    EXPECT_EQ(saveListClicked(next, {}), (std::vector<std::string>{texts::listExported}));
    launcher.player.answerFile(fs::path(launcher.root / "saved.vk2l"));
    EXPECT_EQ(saveListClicked(next, {}), (std::vector<std::string>{texts::listExported})) << "silenced: the log's line only";
    launcher.player.verifyDone();
}

// The drop is judged by the names alone, as none of these paths is created. Letter case does not
// matter and a double ending such as ".TAR.GZ" counts.
TEST(GameActions, ADropIsTakenOnlyWhenEveryFileIsAnArchiveTheInstallReads)
{
    const std::vector<fs::path> archives{"/d/Skin.zip", "/d/Sounds.TAR.GZ", "/d/x.7z"};
    EXPECT_EQ(droppedArchives(archives), archives);
    // One foreign file refuses the whole drop: the result is empty, not the archives that were
    // among it.
    EXPECT_TRUE(droppedArchives({"/d/Skin.zip", "/d/readme.txt"}).empty());
    EXPECT_TRUE(droppedArchives({}).empty());
    const std::string filter = modArchiveFilter();
    // The filter is a label, "|", then patterns joined by ";", the form a file dialog takes.
    EXPECT_EQ(filter.rfind("Mod archives|*.zip", 0), 0u) << filter;
    EXPECT_NE(filter.find(";*.7z"), std::string::npos) << filter;
}

TEST(GameActions, OpenFolderNamesAModFolderThatIsGone)
{
    SessionFixture launcher;
    launcher.addMod("Alpha", {{"a.txt", "a"}});
    EXPECT_EQ(folderToOpen(launcher.session->state, 0), launcher.session->state.Mods[0].Folder);
    // The folder goes from the disk only. The session's list still names it, as when a mod is
    // deleted between two scans.
    fs::remove_all(launcher.session->state.Mods[0].Folder);
    try {
        folderToOpen(launcher.session->state, 0);
        // Without this the test would pass if no exception came, because the checks in the catch
        // block would not run.
        ADD_FAILURE() << "a folder that is gone was opened";
    } catch (const std::exception& error) {
        EXPECT_EQ(std::string(error.what()).rfind("Cannot open folder", 0), 0u) << error.what();
        EXPECT_NE(std::string(error.what()).find("[VK2L]Alpha"), std::string::npos) << error.what();
    }
}

} // namespace
} // namespace vk2l
