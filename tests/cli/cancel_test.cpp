// Ctrl-C during vk2l-cli's launch: strace sends the real vk2l-cli SIGINT at each of the calls by
// which the launch takes its lock, writes the new archive and flushes it, in turn. Up to the
// moment the new archive is in place the launch stops with the game's folder byte for byte as it
// was, no temporary file anywhere and nothing started; after it, the new archive stands and
// still nothing is started.

#include "cli_fixture.h"

#include "launch/launcher_settings.h"
#include "sample_game.h"
#include "support/folder_snapshot.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vk2l::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* nothingChanged = "Cancelled: nothing was changed.";
constexpr const char* archiveStands = "Cancelled after the game's archive was rebuilt: the game was not started.";

std::vector<std::string> namesOf(const std::map<std::string, std::string>& files)
{
    std::vector<std::string> names;
    for (const auto& file : files)
        names.push_back(file.first);
    return names;
}

TEST(CtrlC, ALaunchInterruptedAtEachStepLeavesTheGameAsItWasOrWithItsNewArchiveAndStartsNothing)
{
    const std::string tracer = strace();
    if (tracer.empty())
        GTEST_SKIP() << "strace is not installed (scripts/setup installs it): nothing can interrupt vk2l-cli at its calls";
    int stoppedUnchanged = 0;
    // Also a relaunch after a change, which takes the unchanged first entries from the old
    // archive (a clone of its blocks where the file system can, ioctl): that archive is only read.
    struct Run {
        bool relaunch;
        const char* call;
    };
    const Run runs[] = {{false, "flock"},   {false, "copy_file_range"}, {false, "pwrite64"}, {false, "fsync"},
                        {true, "ioctl"},    {true, "copy_file_range"},  {true, "pwrite64"}};
    for (const auto& [relaunch, call] : runs) {
        for (int when = 1; when < 50; ++when) {
            SCOPED_TRACE(std::string(relaunch ? "relaunch, " : "") + call + " #" + std::to_string(when));
            CliFixture launcher;
            sample::GameOptions small;
            small.languageEntries = 20;
            sample::makeGame(launcher.gameDir(), small);
            launcher.rememberString(setting::VK2InstallDir, launcher.gameDir());
            launcher.rememberString(setting::VK2Language, "EN");
            launcher.makeMod("Large", {{"art/a.tex", "a"}, {"art/big.tex", ""}, {"sky/z.tex", "z"}});
            fs::resize_file(launcher.modDir() + "/[VK2L]Large/art/big.tex", 20 << 20); // copied in pieces
            launcher.rememberString("Selectedmods", "Large\r");
            ASSERT_EQ(launcher.cli({"backup"}).exitCode, 0);
            if (relaunch) {
                ASSERT_EQ(launcher.cli({"launch", "--no-start"}).exitCode, 0);
                writeFile(launcher.modDir() + "/[VK2L]Large/sky/z.tex", "Z"); // the last entry
            }
            // A launch that got as far as starting the game fails there, and says so.
            const ScopedEnvironment noRunner("VK2L_GAME_RUNNER", launcher.root / "no-runner");
            const auto gameBefore = folderSnapshot(launcher.gameDir());
            // The record of the last launch goes when a launch begins: what the player has does not.
            const auto launcherFiles = [&] {
                auto files = folderSnapshot(launcher.launcherDir());
                files.erase("last-launch.vk2l");
                return files;
            };
            const auto launcherBefore = launcherFiles();

            std::vector<std::string> traced{tracer, "-f", "-qq", "-o", "/dev/null", "-e",
                                            "inject=" + std::string(call) + ":signal=SIGINT:when=" + std::to_string(when)};
            for (std::string& word : launcher.cliCommand({"launch"}))
                traced.push_back(std::move(word));
            const Finished interrupted = [&] {
                // The leak check at exit cannot run under a tracer: it would turn every exit status into 1.
                const ScopedEnvironment noLeakCheck("ASAN_OPTIONS", "detect_leaks=0");
                return runProgram(traced);
            }();
            if (interrupted.err.find("Cannot start") != std::string::npos) {
                EXPECT_EQ(interrupted.exitCode, 1);
                break; // no call of this kind came before the start: the launch went through
            }
            EXPECT_EQ(interrupted.exitCode, 128 + SIGINT) << interrupted.err;
            const bool unchanged = folderSnapshot(launcher.gameDir()) == gameBefore
                                && launcherFiles() == launcherBefore;
            if (interrupted.err.find(nothingChanged) != std::string::npos) {
                ++stoppedUnchanged;
                EXPECT_TRUE(unchanged);
            } else if (interrupted.err.find(archiveStands) != std::string::npos || !unchanged) {
                // The Ctrl-C came once the new archive was in place (or, ending vk2l-cli as
                // Ctrl-C does, once the launch's work was over): it stands, complete.
                EXPECT_EQ(CliFixture::archiveEntries(launcher.gameArchive()).size(), 20u + 3);
            }
            // Outside long work Ctrl-C ends vk2l-cli at once; the work never leaves a file.
            EXPECT_EQ(namesOf(folderSnapshot(launcher.gameDir())), namesOf(gameBefore)) << "a temporary was left";
            // A launch that finished its archive records it for the next launch; nothing else is added.
            EXPECT_EQ(namesOf(launcherFiles()), namesOf(launcherBefore)) << "a temporary was left";
        }
    }
    EXPECT_GE(stoppedUnchanged, 6);
}

} // namespace
} // namespace vk2l::test
