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
    const std::string languageArchive = readFile(launcher.gameDir() + "/language.pod");
    const std::string backup = launcher.launcherDir() + "/language.backup";
    const struct {
        const char* command;
        int exitCode;
        std::string out;
        const char* errStart;
        bool swapped; // afterwards
    } steps[] = {
        {"restore", 1, "", "There is no language backup", false},
        {"backup", 0, "Language.pod backup completed.\nW32ENSND.POD and LANGUAGE.POD swapped.\n", "", true},
        {"backup", 1, "", "The language backup \"", true},
        {"restore", 0, "W32ENsnd.pod and language.pod swapped.\nOriginal language.pod restored.\n", "", false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.command);
        const Finished run = launcher.cli({step.command});
        EXPECT_EQ(run.exitCode, step.exitCode);
        EXPECT_EQ(run.out, step.out);
        EXPECT_EQ(run.err.substr(0, std::string(step.errStart).size()), step.errStart) << run.err;
        EXPECT_EQ(fs::exists(backup), step.swapped);
        EXPECT_EQ(CliFixture::json(launcher.cli({"status", "--json"})).at("swapped"), step.swapped);
        // In the swapped state the sound archive's name holds the language archive.
        EXPECT_EQ(readFile(step.swapped ? launcher.gameArchive() : launcher.gameDir() + "/language.pod"), languageArchive);
    }
}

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
