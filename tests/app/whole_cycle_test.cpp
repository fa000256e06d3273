// The whole cycle a new player goes through, in the real window, on the sample game and mods.

#include "app/mod_launcher_page.h"
#include "app_helpers.h"
#include "launcher_fixture.h"
#include "player_input.h"
#include "platform/fs/file_ops.h"
#include "pod/tpod.h"
#include "session/texts.h"
#include "sample_game.h"
#include "support/recorded_start.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace vk2l::test {
namespace {

namespace fs = std::filesystem;

// Walks one player from a first start with no settings to a game put back as it was, through two
// windows opened one after the other on the same fixture folders. The first window sets the
// folders, makes the backup and launches three times; the second must find the settings again and
// then restore. The steps lean on each other: the files recorded at the top are the measure for
// the restore at the end, and each dialog's answer is queued before the action that raises it.
TEST(WholeCycle, SetTheFoldersBackUpTickLaunchRestartAndRestore)
{
    LauncherFixture launcher;
    sample::makeGame(launcher.gameDir());
    sample::makeMods(launcher.modDir(), jpegBytes);
    RecordedStart runner(launcher.root);
    // Both are taken before the launcher touches the game, since the backup swaps these two files
    // and the launches rewrite the archive.
    const std::string language = launcher.root.read("Game/language.pod");
    const auto soundArchive = fileIdentity(launcher.root / "Game/W32ENSND.POD");

    // First run: nothing known yet.
    launcher.player.expectWarning("This is the first time you run the Launcher.\r\n"
                                  "Please set your VK2 and MOD dirs and hit the backup button NOW.");
    TLauncher& window = launcher.start();
    EXPECT_EQ(buttonsOf(window), (Buttons{false, false, false}));

    launcher.player.answerFolder(launcher.gameDir());
    window.modPage->setGameDirButton->click();
    // The second and third flags trade places at the backup, {true, false, true}, and trade back
    // at the restore.
    EXPECT_EQ(buttonsOf(window), (Buttons{true, true, false}));
    EXPECT_EQ(window.state().LanguageCode, "EN");

    // The mod that comes as an archive is unpacked, and the player keeps its world folder.
    launcher.player.answerFolder(launcher.modDir());
    launcher.player.expect(Player::Kind::Warning, skinPackQuestion, Player::Answer::No);
    window.modPage->setModDirButton->click();
    EXPECT_EQ(window.state().ModCount(), 10);
    EXPECT_EQ(memoText(window), "Welcome to the Velkaranth 2 MOD Launcher.\nYou have 10 mods in your mod dir.");

    // Each action leaves its word at the end of the log, and the readme stays as it was.
    const auto lastLine = [&](TLauncher& shown) {
        // The window is a parameter because a second one is opened later. An empty log gives an
        // empty string, so the check fails with a message instead of calling back() on an empty
        // vector.
        const std::vector<std::string> lines = logLines(shown);
        return lines.empty() ? std::string() : lines.back();
    };
    launcher.player.expectInformation("Language.pod backup completed.\r\nW32ENSND.POD and LANGUAGE.POD swapped.");
    window.modPage->backupButton->click();
    EXPECT_EQ(buttonsOf(window), (Buttons{true, false, true}));
    EXPECT_EQ(lastLine(window), "Backup made: language.pod kept as \"" + launcher.launcherDir()
                                    + "/language.backup\", W32ENsnd.pod and language.pod swapped.");
    window.modPage->refreshAction->trigger();
    EXPECT_EQ(lastLine(window), "Mods read again: 10 mods");
    EXPECT_EQ(memoText(window), "Welcome to the Velkaranth 2 MOD Launcher.\nYou have 10 mods in your mod dir.");

    // Three mods, two of which bring the same sky; the player goes on anyway.
    for (const char* mod : {"Blue Skies", "Night Sky", "Crimson Armour"})
        tick(window, mod);
    launcher.player.expect(Player::Kind::Warning,
                           "Conflicts detected between :\r\n- NIGHT SKY and BLUE SKIES\r\n\r\nDo you want to continue anyway?",
                           Player::Answer::Yes);
    window.modPage->launchButton->click();
    // Built only after the click, because the launch writes the archive whose size the line
    // quotes.
    const std::string started = "Game started: morva2.exe, 3 mods, archive "
                              + sizeText(fs::file_size(launcher.root / "Game/W32ENSND.POD"));
    EXPECT_EQ(lastLine(window), started);
    // An argc of 1 means the game gets its own path and nothing more; it runs in the launcher's
    // folder, not in the game's.
    EXPECT_EQ(runner.record(),
              "argc=1\narg=" + launcher.gameDir() + "/morva2.exe\ncwd=" + launcher.launcherDir() + "\n");
    {
        TPOD archive;
        ASSERT_TRUE(archive.Open(launcher.root / "Game/W32ENSND.POD"));
        EXPECT_EQ(archive.count, 300u + 2 + 2 + 1);
        EXPECT_EQ(entryContents(archive, "art\\sky\\day.tex"), "starry sky"); // the later mod's file
        EXPECT_EQ(entryContents(archive, "art\\textures\\guard_armour.tex"), "crimson armour");
        // A language entry under the sound archive's name: this follows from the swap made at the
        // backup.
        EXPECT_EQ(entryContents(archive, "EN\\text0.dlg"), sample::languageEntries(1)[0].second);
    }

    // Nothing changed since: the archive is kept and the log says so; Shift+Launch! rebuilds it.
    ASSERT_TRUE(showActive(window));
    // The mark for both rounds below. The plain launch has to come first: once Shift has rebuilt
    // the archive, its identity no longer matches this one.
    const std::optional<FileIdentity> written = fileIdentity(launcher.root / "Game/W32ENSND.POD");
    for (const auto& [modifiers, kept] : {std::pair{Qt::NoModifier, true}, std::pair{Qt::ShiftModifier, false}}) {
        SCOPED_TRACE(kept ? "Launch!" : "Shift+Launch!");
        const std::size_t before = logLines(window).size();
        // Queued in each round, as the conflict question comes even when the archive is kept.
        launcher.player.expect(Player::Kind::Warning,
                               "Conflicts detected between :\r\n- NIGHT SKY and BLUE SKIES\r\n\r\nDo you want to continue anyway?",
                               Player::Answer::Yes);
        click(window.modPage->launchButton, modifiers);
        EXPECT_EQ(fileIdentity(launcher.root / "Game/W32ENSND.POD") == written, kept);
        const std::vector<std::string> lines = logLines(window);
        // Just the lines this launch added: with 5 lines before and 7 after, those at 5 and 6. The
        // size is asserted next because said[0] and said[1] are read without a check.
        const std::vector<std::string> said(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end());
        ASSERT_EQ(said.size(), kept ? 2u : 1u);
        // The text holds the first launch's archive size, so the rebuilt archive must show the
        // same size too.
        EXPECT_EQ(said[0], started + (kept ? " (archive up to date)" : ""));
        if (kept) {
            EXPECT_EQ(said[1].rfind("archive up to date: ", 0), 0u) << said[1];
        }
    }
    launcher.close();

    // The next start remembers everything and has nothing to warn about.
    TLauncher& again = launcher.start();
    EXPECT_EQ(again.state().GameDir, fs::path(launcher.gameDir()));
    EXPECT_EQ(again.state().ModDir, fs::path(launcher.modDir()));
    // The names come back in alphabetical order, not in the order they were ticked.
    EXPECT_EQ(tickedMods(again), (std::vector<std::string>{"Blue Skies", "Crimson Armour", "Night Sky"}));
    EXPECT_EQ(buttonsOf(again), (Buttons{true, false, true}));

    launcher.player.expectInformation("W32ENsnd.pod and language.pod swapped.\r\nOriginal language.pod restored.");
    again.modPage->restoreButton->click();
    EXPECT_EQ(buttonsOf(again), (Buttons{false, true, false}));
    EXPECT_EQ(lastLine(again), "Restored: the untouched language.pod and W32ENsnd.pod are under their own names.");
    // Compares the contents alone, whereas the sound archive below must be the same file by
    // identity.
    EXPECT_EQ(launcher.root.read("Game/language.pod"), language);
    EXPECT_EQ(fileIdentity(launcher.root / "Game/W32ENSND.POD"), soundArchive); // the very file the game shipped
    EXPECT_FALSE(fs::exists(launcher.root / "Launcher/language.backup"));
    launcher.close();
}

} // namespace
} // namespace vk2l::test
