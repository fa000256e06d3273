// Commands started together, as processes: each change of the game's files and of the stored
// choices waits for the one before it, and one that waits too long says who holds the lock.

#include "cli_fixture.h"

#include "launch/launcher_settings.h"
#include "platform/fs/advisory_lock.h"
#include "session/session_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <chrono>
#include <memory>
#include <thread>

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

// The game is started while the launch still holds the lock: a Restore waiting for it comes after
// the start, never between the rebuild and the start, whether the runner starts the game or vk2l-cli
// becomes the COMMAND. strace holds the start (the exec) back for a while, as a busy machine would;
// the game's stand-in opens the archive the moment it starts, as the game does, and says whether
// the mod was in it.
TEST(Lock, ARestoreRacingALaunchNeverComesBetweenTheRebuildAndTheGamesStart)
{
#ifdef _WIN32
    GTEST_SKIP() << "strace holds the game's start back, and Windows has no strace";
#else
    const std::string tracer = strace();
    if (tracer.empty())
        GTEST_SKIP() << "strace is not installed (scripts/setup installs it): nothing can hold the game's start back";
    CliFixture launcher;
    launcher.installGame();
    const std::string marker = "mod-bytes-in-the-archive";
    std::vector<std::pair<std::string, std::string>> files{{"art/marker.tex", marker}};
    for (int i = 0; i < 4; ++i)
        files.emplace_back("data/chunk" + std::to_string(i) + ".bin", std::string(1 << 20, static_cast<char>('a' + i)));
    launcher.makeMod("Racing", files);
    launcher.rememberString(setting::Selectedmods, "Racing\r");
    const std::string language = readFile(launcher.gameDir() + "/language.pod");
    const std::string sound = launcher.identity(launcher.gameDir() + "/W32ENSND.POD");
    const std::string seen = launcher.root / "seen";
    const std::string game = "exec 3< '" + launcher.gameDir() + "/W32ENSND.POD'; if grep -q -a " + marker
                           + " <&3; then echo mods >> '" + seen + "'; else echo none >> '" + seen + "'; fi";
    launcher.root.write("runner", "#!/bin/sh\n" + game + "\n");
    const struct {
        const char* start;
        std::vector<std::string> launch;
    } cases[] = {
        {"through the runner", {"launch", "--yes"}},
        {"as the COMMAND", {"launch", "--yes", "--", "/bin/sh", "-c", game}},
    };
    // The leak check at exit cannot run under a tracer.
    const ScopedEnvironment noLeakCheck("ASAN_OPTIONS", "detect_leaks=0");
    int started = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        for (int round = 0; round < 8; ++round) {
            SCOPED_TRACE(round);
            ASSERT_EQ(launcher.cli({"backup"}).exitCode, 0);
            fs::remove(seen);
            // Every exec waits 0.4 s before it happens, the game's start among them.
            std::vector<std::string> traced{tracer, "-f", "-qq", "-o", "/dev/null", "-e",
                                            "inject=execve:delay_enter=400000"};
            for (std::string& word : launcher.cliCommand(c.launch))
                traced.push_back(std::move(word));
            RunningProgram launch(traced);
            // The restore starts once the launch holds the lock, at another moment of its work each round.
            for (int wait = 0; wait < 5000 && AdvisoryLock::holderText(launcherLockFile()).find("vk2l-cli launch") == std::string::npos;
                 ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::this_thread::sleep_for(std::chrono::milliseconds(40 * round));
            RunningProgram restore(launcher.cliCommand({"restore"}));
            const Finished launched = launch.finish();
            const Finished restored = restore.finish();
            EXPECT_TRUE(restored.exitCode == 0 || restored.err.starts_with("The launcher's files are in use by vk2l-cli launch"))
                << restored.err;
            if (launched.exitCode == 0) {
                ++started;
                // The runner's game is detached from the launch: it may finish after it.
                for (int wait = 0; wait < 1000 && !fs::exists(seen); ++wait)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                EXPECT_EQ(readFile(seen), "mods\n");
            } else {
                EXPECT_TRUE(launched.err.starts_with("The game's archives are not swapped")
                            || launched.err.starts_with("The launcher's files are in use by vk2l-cli restore"))
                    << launched.err;
            }
            if (restored.exitCode != 0) {
                ASSERT_EQ(launcher.cli({"restore"}).exitCode, 0);
            }
            // Whatever came first, the game is back as it was installed, byte for byte.
            ASSERT_EQ(readFile(launcher.gameDir() + "/language.pod"), language);
            ASSERT_EQ(launcher.identity(launcher.gameDir() + "/W32ENSND.POD"), sound);
        }
    }
    EXPECT_EQ(started, 16); // each launch took the lock first, and its game started
#endif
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
