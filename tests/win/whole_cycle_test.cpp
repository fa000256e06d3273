// The whole cycle a new player goes through, in the real Windows window under Wine, driven through
// its controls, on the sample game and mods.

#include "launch/window_placement.h"
#include "platform/fs/file_ops.h"
#include "pod/tpod.h"
#include "sample_game.h"
#include "support/pod_entry.h"
#include "session/texts.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vk2l::test {
namespace {

namespace fs = std::filesystem;

const std::string skinPackQuestion = "Mod : Skin Pack Archive\r\n\\WORLD directory detected! \r\n"
                                     "Is this a simple skin mod, no changes to the world or dialogue?\r\n"
                                     "(Selecting yes will remove the directory from the mod)";
// Of the three mods ticked below only the two sky mods share a file, so Crimson Armour must not be
// named. The later mod, the one that wins, comes first.
const std::string conflictQuestion
    = "Conflicts detected between :\r\n- NIGHT SKY and BLUE SKIES\r\n\r\nDo you want to continue anyway?";

// One story, told in order: each step works on the folders, ticks and archive that the steps
// before it left. An answer is queued before the click that needs it, because the click is sent
// and its boxes are answered before it returns.
TEST(WholeCycle, SetTheFoldersBackUpTickLaunchRestartAndRestore)
{
    WindowFixture launcher;
    sample::makeGame(launcher.gameDir());
    sample::makeMods(launcher.modDir(), jpegBytes);
    RecordedStart runner(launcher.root);
    runner.placeGame(launcher.gameDir() / "morva2.exe");
    // Both files are kept as they were before anything touched them; the end of the test compares
    // the restored files with these copies.
    const std::string language = launcher.root.read("Game/language.pod");
    const std::string sound = launcher.root.read("Game/W32ENSND.POD");

    launcher.player.expectWarning("This is the first time you run the Launcher.\r\n"
                                  "Please set your VK2 and MOD dirs and hit the backup button NOW.");
    win::LauncherWindow& window = launcher.start();
    EXPECT_TRUE(IsWindowVisible(window.hwnd()));
    // The three values are launch, backup and restore. They follow the story: all off without a
    // game folder, launch and backup once it is set, launch and restore after the backup, and
    // backup alone after the restore.
    EXPECT_EQ(buttonsOf(window), (Buttons{false, false, false}));

    launcher.player.answerFolder(launcher.gameDir());
    click(window.modPage.setGameDirButton.hwnd());
    EXPECT_EQ(buttonsOf(window), (Buttons{true, true, false}));
    EXPECT_EQ(window.state().LanguageCode, "EN");

    launcher.player.answerFolder(launcher.modDir());
    launcher.player.expect(Player::Kind::Warning, skinPackQuestion, Player::Answer::No);
    click(window.modPage.setModDirButton.hwnd());
    EXPECT_EQ(window.state().ModCount(), 10);
    EXPECT_EQ(window.modPage.modList.rowCount(), 10);
    EXPECT_EQ(memoText(window), "Welcome to the Velkaranth 2 MOD Launcher.\nYou have 10 mods in your mod dir.");
    EXPECT_EQ(window.modPage.tickedCountLabel.text(), "0 of 10 ticked");

    launcher.player.expectInformation("Language.pod backup completed.\r\nW32ENSND.POD and LANGUAGE.POD swapped.");
    click(window.modPage.backupButton.hwnd());
    EXPECT_EQ(buttonsOf(window), (Buttons{true, false, true}));
    // rfind with position 0 can match only at the very start, so this tests a prefix; the rest of
    // the line is left open.
    EXPECT_EQ(lastLogLine(window).rfind("Backup made: language.pod kept as \"", 0), 0u) << lastLogLine(window);
    EXPECT_EQ(memoText(window), "Welcome to the Velkaranth 2 MOD Launcher.\nYou have 10 mods in your mod dir.")
        << "the readme box holds no action's line";

    for (const char* mod : {"Blue Skies", "Night Sky", "Crimson Armour"})
        tickMod(window, mod);
    // The names come back sorted, so the order of the ticking above plays no part in the
    // comparison.
    EXPECT_EQ(tickedMods(window), (std::vector<std::string>{"Blue Skies", "Crimson Armour", "Night Sky"}));
    EXPECT_EQ(window.modPage.tickedCountLabel.text(), "3 of 10 ticked");

    // The current mod's readme and its screenshot, decoded by the imaging component.
    EXPECT_TRUE(window.modPage.screenshotView.hasPicture()) << "Night Sky, ticked last, shows its screenshot";
    EXPECT_FALSE(window.modPage.noScreenshotLabel.visible());

    // "Files...": the sky both sky mods bring is Night Sky's, the later one; the filter narrows
    // the table and its count; Escape closes the view and gives the window back.
    bool filesSeen = false;
    // Called while the view is open, within the click on "Files..." below. It does the player's
    // part there, and filesSeen proves that it was called at all.
    window.filesShown = [&](win::FilesView& view) {
        filesSeen = true;
        EXPECT_FALSE(IsWindowEnabled(window.hwnd()));
        int sky = -1;
        for (int row = 0; row < view.table.rowCount(); ++row)
            if (view.table.cell(row, 0) == "art\\sky\\day.tex")
                sky = row;
        ASSERT_GE(sky, 0);
        EXPECT_EQ(view.table.cell(sky, 1), "Night Sky");
        EXPECT_EQ(view.table.cell(sky, 2), "Blue Skies");
        // Counted before the filter is set, since both the narrowed count and the "of" part of the
        // label are held against the full table.
        const int all = view.table.rowCount();
        SetWindowTextW(view.filterEdit.hwnd(), L"sky");
        EXPECT_LT(view.table.rowCount(), all);
        EXPECT_EQ(view.countLabel.text(),
                  std::to_string(view.table.rowCount()) + " of " + std::to_string(all) + " files shown");
        // Posted, so the key waits in the queue until this function has returned and the view's
        // own loop takes it.
        PostMessageW(view.filterEdit.hwnd(), WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    };
    click(window.modPage.filesButton.hwnd());
    EXPECT_TRUE(filesSeen);
    EXPECT_TRUE(IsWindowEnabled(window.hwnd()));
    window.filesShown = nullptr;

    launcher.player.expect(Player::Kind::Warning, conflictQuestion, Player::Answer::Yes);
    click(window.modPage.launchButton.hwnd());
    // Put together only after the launch, because the size in the text is that of the archive the
    // launch has just written.
    const std::string started = "Game started: morva2.exe, 3 mods, archive "
                              + sizeText(fs::file_size(launcher.root / "Game/W32ENSND.POD"));
    EXPECT_EQ(lastLogLine(window), started);
    EXPECT_NE(runner.record(), "") << "the game was not started";
    {
        // The block ends the archive object before the launches below work on the same file.
        TPOD archive;
        ASSERT_TRUE(archive.Open(launcher.root / "Game/W32ENSND.POD"));
        EXPECT_EQ(archive.count, 300u + 2 + 2 + 1);
        EXPECT_EQ(entryContents(archive, "art\\sky\\day.tex"), "starry sky"); // the later mod's file
        EXPECT_EQ(entryContents(archive, "art\\textures\\guard_armour.tex"), "crimson armour");
        EXPECT_EQ(entryContents(archive, "EN\\text0.dlg"), sample::languageEntries(1)[0].second);
    }

    // Shift+Launch! rebuilds what plain Launch! keeps.
    runner.forget();
    launcher.player.expect(Player::Kind::Warning, conflictQuestion, Player::Answer::Yes);
    click(window.modPage.launchButton.hwnd());
    const std::vector<std::string> kept = logLines(window);
    ASSERT_GE(kept.size(), 2u);
    // A launch that keeps the archive logs two lines, so the "Game started" line is the last but
    // one and the reason comes after it.
    EXPECT_EQ(kept[kept.size() - 2], started + " (archive up to date)");
    EXPECT_EQ(kept.back().rfind("archive up to date: ", 0), 0u) << kept.back();
    runner.forget();
    launcher.player.expect(Player::Kind::Warning, conflictQuestion, Player::Answer::Yes);
    click(window.modPage.launchButton.hwnd(), true);
    const std::vector<std::string> rebuilt = logLines(window);
    // One line more than before, not two: a rebuild gives no "archive up to date" line.
    EXPECT_EQ(rebuilt.size(), kept.size() + 1);
    EXPECT_EQ(rebuilt.back(), started);
    runner.forget();
    // Where the player left the window, larger than the form.
    SetWindowPos(window.hwnd(), nullptr, 50, 60, 900, 520, SWP_NOZORDER);
    // The close comes after the move and the resize, so the place it leaves for the next start is
    // the new one.
    launcher.close();

    // The next start remembers the folders, the ticks and the window's place, and has nothing
    // to warn about.
    win::LauncherWindow& again = launcher.start();
    WINDOWPLACEMENT place{};
    // GetWindowPlacement needs the structure's size filled in beforehand and fails without it.
    place.length = sizeof place;
    GetWindowPlacement(again.hwnd(), &place);
    EXPECT_EQ(place.rcNormalPosition.left, 50);
    EXPECT_EQ(place.rcNormalPosition.top, 60);
    EXPECT_EQ(place.rcNormalPosition.right - place.rcNormalPosition.left, 900);
    EXPECT_EQ(place.rcNormalPosition.bottom - place.rcNormalPosition.top, 520);
    {
        // Stored as its inner area, as the Qt window stores it.
        RECT client{};
        // A client rectangle begins at 0, 0, so its right and bottom are the width and the height.
        // They are smaller than the 900 by 520 set above, which include the frame.
        GetClientRect(again.hwnd(), &client);
        const auto stored = readWindowPlacement();
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->width, client.right);
        EXPECT_EQ(stored->height, client.bottom);
    }
    EXPECT_EQ(again.state().GameDir, launcher.gameDir());
    EXPECT_EQ(again.state().ModDir, launcher.modDir());
    EXPECT_EQ(tickedMods(again), (std::vector<std::string>{"Blue Skies", "Crimson Armour", "Night Sky"}));
    EXPECT_EQ(buttonsOf(again), (Buttons{true, false, true}));

    launcher.player.expectInformation("W32ENsnd.pod and language.pod swapped.\r\nOriginal language.pod restored.");
    click(again.modPage.restoreButton.hwnd());
    // The way back: the game is as it was before the backup, so only a new backup is offered.
    EXPECT_EQ(buttonsOf(again), (Buttons{false, true, false}));
    EXPECT_EQ(launcher.root.read("Game/language.pod"), language);
    EXPECT_EQ(launcher.root.read("Game/W32ENSND.POD"), sound);
    EXPECT_FALSE(fs::exists(launcher.root / "Launcher/language.backup"));
    launcher.close();
    // Asked after the last close, so that an answer queued anywhere in the story and never used is
    // noticed.
    launcher.player.verifyDone();
}

} // namespace
} // namespace vk2l::test
