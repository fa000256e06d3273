/*
 * Runs the real vk2l-cli through backup and restore and compares exit codes, both output streams
 * and the state of the game's folder. Each command is a process of its own, so one step hands its
 * result to the next only through the files and stored settings under the fixture's folder.
 */
#include "cli_fixture.h"

#include "sample_game.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vk2l::test {
namespace {

namespace fs = std::filesystem;

TEST(BackupAndRestore, SwapAndSwapBackWithTheWindowsTexts)
{
    CliFixture launcher;
    launcher.installGame();
    // Read before the first swap: these bytes are the reference for every step below.
    const std::string languageArchive = readFile(launcher.gameDir() + "/language.pod");
    const std::string backup = launcher.root / "Launcher/language.backup";
    const std::string nothingToRestore =
        "The game's archives are under their own names and there is no language backup: there is nothing to restore.\n";
    const std::string alreadySwapped = "The game's archives are swapped already, and the language backup \"" + backup
                                     + "\" holds the untouched language.pod: there is nothing to back up. To put the "
                                       "game back, run `vk2l-cli restore`.\n";
    // The order matters, as each row starts from the state the row above left: swapped goes false,
    // true, true, false, so the refused second backup must leave the swap standing.
    const struct {
        const char* command;
        int exitCode;
        std::string out;
        std::string err; // a warning that ends the command is its error line too
        bool swapped;    // afterwards
    } steps[] = {
        {"restore", 1, nothingToRestore, nothingToRestore, false},
        {"backup", 0, "Language.pod backup completed.\nW32ENSND.POD and LANGUAGE.POD swapped.\n", "", true},
        {"backup", 1, alreadySwapped, alreadySwapped, true},
        {"restore", 0, "W32ENsnd.pod and language.pod swapped.\nOriginal language.pod restored.\n", "", false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.command);
        const Finished run = launcher.cli({step.command});
        EXPECT_EQ(run.exitCode, step.exitCode);
        EXPECT_EQ(run.out, step.out);
        EXPECT_EQ(run.err, step.err);
        // The backup file exists exactly while the archives are swapped; restore has to remove it
        // again.
        EXPECT_EQ(fs::exists(backup), step.swapped);
        EXPECT_EQ(CliFixture::json(launcher.cli({"status", "--json"})).at("swapped"), step.swapped);
        // In the swapped state the sound archive's name holds the language archive.
        EXPECT_EQ(readFile(step.swapped ? launcher.gameArchive() : launcher.gameDir() + "/language.pod"), languageArchive);
    }
}

// installGame() is left out on purpose: it is what stores the game's folder in the settings.
TEST(BackupAndRestore, WithoutAGameFolderTheWindowsWarningIsTheError)
{
    CliFixture launcher;
    const Finished run = launcher.cli({"backup"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "Velkaranth 2 dir not set!\n");
    EXPECT_EQ(run.err, "Velkaranth 2 dir not set!\n");
}

} // namespace
} // namespace vk2l::test
