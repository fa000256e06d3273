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
    for (const char* call : {"flock", "copy_file_range", "pwrite64", "fsync"}) {
        for (int when = 1; when < 50; ++when) {
            SCOPED_TRACE(std::string(call) + " #" + std::to_string(when));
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
            // A launch that got as far as starting the game fails there, and says so.
            const ScopedEnvironment noRunner("VK2L_GAME_RUNNER", launcher.root / "no-runner");
            const auto gameBefore = folderSnapshot(launcher.gameDir());
            const auto launcherBefore = folderSnapshot(launcher.launcherDir());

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
                                && folderSnapshot(launcher.launcherDir()) == launcherBefore;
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
            std::vector<std::string> launcherNames = namesOf(folderSnapshot(launcher.launcherDir()));
            std::erase(launcherNames, "last-launch.vk2l");
            EXPECT_EQ(launcherNames, namesOf(launcherBefore)) << "a temporary was left";
        }
    }
    EXPECT_GE(stoppedUnchanged, 6);
}

} // namespace
} // namespace vk2l::test
