// A game folder moved or renamed while swapped: the backup says its folder is gone, the game in
// its new place is restored once the player confirms it, and another game never is.

#include "cli_fixture.h"

#include "launch/launcher_settings.h"
#include "sample_game.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vk2l::test {
namespace {

namespace fs = std::filesystem;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Rotates the two archives through the spare name lang.pod, so each ends up under the other's
// name: language.pod then holds the sound archive and W32ENSND.POD the language archive. The spare
// name is needed because a rename onto an existing file replaces it or fails, so a direct swap
// would lose an archive or stop. The launcher takes no part, so no backup comes from this swap.
void swapByHand(const fs::path& game)
{
    fs::rename(game / "language.pod", game / "lang.pod");
    fs::rename(game / "W32ENSND.POD", game / "language.pod");
    fs::rename(game / "lang.pod", game / "W32ENSND.POD");
}

// Walks one game through backup, folder rename, refusal and restore, with doctor run between the
// steps to show the state each one leaves. The order matters: the new folder has to be remembered
// through the folders command before restore can find the moved game.
TEST(MovedGame, ARenamedGameFolderIsRestoredInItsNewPlaceOnceThePlayerConfirms)
{
    // Both rounds leave the archives swapped, but after a launch W32ENSND.POD has been rebuilt
    // with a mod, so the restore must also get rid of the mod's bytes.
    for (const bool launched : {false, true}) {
        SCOPED_TRACE(launched ? "after a launch" : "backed up only");
        CliFixture launcher;
        launcher.installGame();
        // Both are taken before the backup, while each archive still has its own name; later
        // checks look for them under whichever name the swap gives them.
        const std::string language = readFile(launcher.gameDir() + "/language.pod");
        const std::string sound = launcher.identity(launcher.gameDir() + "/W32ENSND.POD");
        ASSERT_EQ(launcher.cli({"backup"}).exitCode, 0);
        if (launched) {
            launcher.makeMod("Sky", {{"art/sky.tex", "a sky that is not the game's"}});
            launcher.rememberString(setting::Selectedmods, "Sky\r");
            ASSERT_EQ(launcher.cli({"launch", "--no-start"}).exitCode, 0);
        }
        const std::string moved = launcher.root / "Moved Game";
        // Only the folder's name changes. gameDir() still gives the old path, which is the one
        // doctor is expected to report as gone.
        fs::rename(launcher.gameDir(), moved);

        const Finished gone = launcher.cli({"doctor"});
        EXPECT_EQ(gone.exitCode, 1);
        EXPECT_TRUE(contains(gone.out, "\nState: game-folder-gone\n")) << gone.out;
        EXPECT_TRUE(contains(gone.out, "intact, taken from " + launcher.gameDir() + ", which is gone")) << gone.out;

        ASSERT_EQ(launcher.cli({"folders", "--game", moved}).exitCode, 0);
        const Finished found = launcher.cli({"doctor"});
        EXPECT_EQ(found.exitCode, 1);
        EXPECT_TRUE(contains(found.out, "\nState: backup-of-moved-game\n")) << found.out;
        EXPECT_TRUE(contains(found.out, "To put the game back: vk2l-cli restore --yes")) << found.out;

        // Not without the player's word: there is no terminal here to ask on.
        const std::string before = launcher.identity(moved + "/W32ENSND.POD");
        const Finished unasked = launcher.cli({"restore"});
        EXPECT_EQ(unasked.exitCode, 1);
        EXPECT_TRUE(contains(unasked.err, "Nothing was changed: run \"vk2l-cli restore\" on a terminal to be asked, or "
                                          "add --yes.")) << unasked.err;
        EXPECT_EQ(launcher.identity(moved + "/W32ENSND.POD"), before);
        // Still swapped after the refusal: the sound archive remains under the name language.pod.
        EXPECT_EQ(launcher.identity(moved + "/language.pod"), sound);

        const Finished restore = launcher.cli({"restore", "--yes"});
        EXPECT_EQ(restore.exitCode, 0) << restore.err;
        EXPECT_TRUE(contains(restore.out, "Original language.pod restored.")) << restore.out;
        EXPECT_EQ(readFile(moved + "/language.pod"), language);
        EXPECT_EQ(launcher.identity(moved + "/W32ENSND.POD"), sound);
        // A finished restore uses up the backup, and that lets doctor go from exit code 1 to 0 and
        // report the game as unswapped.
        EXPECT_FALSE(fs::exists(launcher.launcherDir() + "/language.backup"));
        const Finished healthy = launcher.cli({"doctor"});
        EXPECT_EQ(healthy.exitCode, 0) << healthy.out;
        EXPECT_TRUE(contains(healthy.out, "\nState: unswapped\n")) << healthy.out;
    }
}

TEST(MovedGame, AnotherGameInTheNewPlaceIsNeverRestoredFromTheBackup)
{
    CliFixture launcher;
    launcher.installGame();
    ASSERT_EQ(launcher.cli({"backup"}).exitCode, 0);
    const std::string backup = readFile(launcher.launcherDir() + "/language.backup");
    fs::rename(launcher.gameDir(), launcher.root / "Gone");
    // Another installation, swapped by hand: its language archive is not the one the backup holds.
    sample::GameOptions other;
    other.languageEntries = 301;
    const std::string otherGame = launcher.root / "Other Game";
    sample::makeGame(otherGame, other);
    // Swapped like this, the other game has the same outward layout as the backed up one, so its
    // file names alone cannot show that the backup belongs elsewhere.
    swapByHand(otherGame);
    const std::string otherLanguage = readFile(otherGame + "/W32ENSND.POD");
    const std::string otherSound = launcher.identity(otherGame + "/language.pod");
    ASSERT_EQ(launcher.cli({"folders", "--game", otherGame}).exitCode, 0);

    const Finished doctor = launcher.cli({"doctor"});
    EXPECT_EQ(doctor.exitCode, 1);
    EXPECT_TRUE(contains(doctor.out, "\nState: backup-of-another-game\n")) << doctor.out;
    EXPECT_TRUE(contains(doctor.out, "taken from " + launcher.gameDir() + ", which is gone")) << doctor.out;
    EXPECT_TRUE(contains(doctor.out, "The launcher cannot put the game back by itself.")) << doctor.out;
    // Even --yes does not override the mismatch. All three commands run against the same folders,
    // and the files are compared after each one, so a change is reported under the command that
    // made it. The backup must also survive unchanged, since it still belongs to the first game.
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"restore", "--yes"}, {"doctor", "--repair", "--yes"}, {"launch", "--no-start"}}) {
        SCOPED_TRACE(command.front());
        EXPECT_EQ(launcher.cli(command).exitCode, 1);
        EXPECT_EQ(readFile(otherGame + "/W32ENSND.POD"), otherLanguage);
        EXPECT_EQ(launcher.identity(otherGame + "/language.pod"), otherSound);
        EXPECT_EQ(readFile(launcher.launcherDir() + "/language.backup"), backup);
    }
}

} // namespace
} // namespace vk2l::test
