// Commands started together, as processes: each change of the game's files and of the stored
// choices waits for the one before it, and one that waits too long says who holds the lock.

#include "cli_fixture.h"

#include "launch/launcher_settings.h"
#include "platform/fs/advisory_lock.h"
#include "session/session_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace vk2l::test {
namespace {

namespace fs = std::filesystem;

TEST(Lock, ThreeSelectsStartedTogetherKeepEveryTick)
{
    CliFixture launcher;
    launcher.installSampleMods();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        launcher.rememberString(setting::Selectedmods, "");
        std::vector<std::unique_ptr<RunningProgram>> selects;
        for (const char* mod : {"Blue Skies", "Night Sky", "Quiet Mod"})
            selects.push_back(std::make_unique<RunningProgram>(launcher.cliCommand({"select", mod})));
        for (auto& select : selects) {
            const Finished done = select->finish();
            EXPECT_EQ(done.exitCode, 0) << done.err;
        }
        EXPECT_EQ(launcher.storedString(setting::Selectedmods), "Blue Skies\rNight Sky\rQuiet Mod\r");
    }
}

TEST(Lock, ALaunchAndARestoreStartedTogetherNeverWriteOverTheSoundArchive)
{
    CliFixture launcher;
    launcher.installGame();
    // A selection large enough that the launch is still writing when the restore starts.
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 0; i < 24; ++i)
        files.emplace_back("data/chunk" + std::to_string(i) + ".bin", std::string(2 << 20, static_cast<char>('a' + i)));
    launcher.makeMod("Big", files);
    launcher.rememberString(setting::Selectedmods, "Big\r");
    const std::string language = readFile(launcher.gameDir() + "/language.pod");
    const std::string sound = launcher.identity(launcher.gameDir() + "/W32ENSND.POD");
    ASSERT_EQ(launcher.cli({"backup"}).exitCode, 0);

    RunningProgram launch(launcher.cliCommand({"launch", "--no-start"}));
    RunningProgram restore(launcher.cliCommand({"restore"}));
    const Finished launched = launch.finish();
    const Finished restored = restore.finish();
    // Whichever came first, the other waited for it and then found the game as it left it, or
    // was told who held the lock.
    EXPECT_TRUE(restored.exitCode == 0 || restored.err.starts_with("The launcher's files are in use by vk2l-cli launch"))
        << restored.err;
    EXPECT_TRUE(launched.exitCode == 0 || launched.err.starts_with("The launcher's files are in use by vk2l-cli restore")
                || launched.err.starts_with("The game's archives are not swapped"))
        << launched.err;
    const nlohmann::json status = CliFixture::json(launcher.cli({"status", "--json"}));
    if (status.at("state") == "unswapped") {
        EXPECT_EQ(readFile(launcher.gameDir() + "/language.pod"), language);
        EXPECT_EQ(launcher.identity(launcher.gameDir() + "/W32ENSND.POD"), sound);
    } else {
        EXPECT_EQ(status.at("state"), "swapped");
        EXPECT_EQ(readFile(launcher.launcherDir() + "/language.backup"), language);
        EXPECT_EQ(launcher.identity(launcher.gameDir() + "/language.pod"), sound);
    }
}

TEST(Lock, ACommandThatFindsItHeldWaitsThenSaysWhoHoldsItAndChangesNothing)
{
    CliFixture launcher;
    launcher.installGame();
    std::optional<AdvisoryLock> held = AdvisoryLock::tryTake(launcherLockFile(), "the launcher window, process 4711");
    ASSERT_TRUE(held);
    const Finished backup = launcher.cli({"backup"});
    EXPECT_EQ(backup.exitCode, 1);
    EXPECT_EQ(backup.err, "The launcher's files are in use by the launcher window, process 4711. Nothing was changed: try "
                          "again once it has finished.\n");
    EXPECT_FALSE(fs::exists(launcher.launcherDir() + "/language.backup"));
    const Finished doctor = launcher.cli({"doctor"});
    EXPECT_TRUE(doctor.out.find("Lock: held by the launcher window, process 4711\n") != std::string::npos) << doctor.out;
    held.reset();
    EXPECT_EQ(launcher.cli({"backup"}).exitCode, 0);
}

TEST(Lock, ACommandReleasesItBeforeItBecomesTheGame)
{
    CliFixture launcher;
    launcher.installGame();
    ASSERT_EQ(launcher.cli({"backup"}).exitCode, 0);
    // The command run in place of vk2l-cli takes the lock itself: it could not if vk2l-cli kept it.
    const Finished run = launcher.cli({"launch", "--", launcher.root / "Launcher/vk2l-cli", "select", "--none"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Selected mods: none\n");
}

} // namespace
} // namespace vk2l::test
