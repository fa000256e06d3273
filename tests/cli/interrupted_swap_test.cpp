// Backup and Restore killed at each of their file-changing system calls in turn (strace stops
// the real vk2l-cli with SIGKILL just before the call), then the next command run: whatever the
// kill left, both original archives are in the game folder or kept as the backup, the sound
// archive was never written over, and the game ends in a state the launcher knows.

#include "cli_fixture.h"

#include "launch/backup_restore.h"
#include "launch/launch_sequence.h"
#include "launch/launcher_settings.h"
#include "sample_game.h"

#include <gtest/gtest.h>

#ifdef _WIN32

namespace vk2l::test {
namespace {

TEST(InterruptedSwap, ABackupKilledAtEachStep)
{
    GTEST_SKIP() << "strace stops vk2l-cli at its system calls, and Windows has no strace";
}

} // namespace
} // namespace vk2l::test

#else

#include <filesystem>
#include <csignal>
#include <functional>

namespace vk2l::test {
namespace {

namespace fs = std::filesystem;

// The calls by which vk2l-cli changes the game's files and its own (its messages and the lock's
// holder text left out).
const char* const fileChangingCalls[] = {"pwrite64", "copy_file_range", "fsync", "linkat",
                                         "rename",   "renameat2",       "unlink", "unlinkat"};

struct Game {
    CliFixture launcher;
    std::string language; // the game's own language archive
    std::string sound;    // the sound archive's identity

    Game()
    {
        sample::GameOptions small;
        small.languageEntries = 20;
        sample::makeGame(launcher.gameDir(), small);
        launcher.rememberString(setting::VK2InstallDir, launcher.gameDir());
        launcher.rememberString(setting::VK2Language, "EN");
        launcher.makeMod("Skin", {{"art/skin.tex", "a skin"}});
        launcher.rememberString("Selectedmods", "Skin\r");
        language = readFile(launcher.gameDir() + "/language.pod");
        sound = launcher.identity(launcher.gameDir() + "/W32ENSND.POD");
    }

    std::string file(const std::string& relative) const { return launcher.root / relative; }
    bool holdsLanguage(const std::string& relative) const
    {
        return fs::exists(file(relative)) && readFile(file(relative)) == language;
    }

    // Both original archives kept: the language archive in the game folder or as the backup, the
    // very file of the sound archive in the game folder (a swap that was cut short may have left
    // either under "lang.pod"; a command that ran since must have taken it from there).
    void expectBothArchivesKept(bool parkedAllowed) const
    {
        std::vector<std::string> names = {"Game/language.pod", "Game/W32ENSND.POD"};
        if (parkedAllowed)
            names.push_back("Game/lang.pod");
        bool languageKept = holdsLanguage("Launcher/language.backup");
        bool soundKept = false;
        for (const std::string& name : names) {
            languageKept = languageKept || holdsLanguage(name);
            soundKept = soundKept || launcher.identity(file(name)) == sound;
        }
        EXPECT_TRUE(languageKept) << "the untouched language archive is gone";
        EXPECT_TRUE(soundKept) << "the sound archive is gone or was written over";
    }
};

// Kills command at each file-changing call of each kind in turn, on a game that prepare makes;
// after each kill the next command of the cycle runs. Returns how many kills there were.
int killAtEachCall(const std::string& command, const std::function<void(Game&)>& prepare)
{
    const std::string tracer = strace();
    const std::vector<std::vector<std::string>> nextCommands = {{"restore"}, {"launch", "--no-start"}, {"backup"}};
    int kills = 0;
    for (const char* call : fileChangingCalls) {
        for (int when = 1;; ++when) {
            SCOPED_TRACE(command + " killed at " + call + " #" + std::to_string(when));
            Game game;
            prepare(game);
            std::vector<std::string> traced{tracer, "-f", "-qq", "-o", "/dev/null", "-e",
                                            "inject=" + std::string(call) + ":signal=SIGKILL:when=" + std::to_string(when)};
            for (std::string& word : game.launcher.cliCommand({command}))
                traced.push_back(std::move(word));
            const Finished killed = [&] {
                // The leak check at exit cannot run under a tracer: it would fail a command that got through.
                const ScopedEnvironment noLeakCheck("ASAN_OPTIONS", "detect_leaks=0");
                return runProgram(traced);
            }();
            if (killed.exitCode != 128 + SIGKILL) {
                EXPECT_EQ(killed.exitCode, 0) << killed.err; // it got through: no more calls of this kind
                break;
            }
            game.expectBothArchivesKept(true);
            const std::vector<std::string>& next = nextCommands[static_cast<std::size_t>(kills++) % nextCommands.size()];
            const Finished after = game.launcher.cli(next);
            game.expectBothArchivesKept(false);
            // The next command finished or undid the interrupted swap: no dead end is left.
            const Finished doctor = game.launcher.cli({"doctor"});
            EXPECT_EQ(doctor.exitCode, 0) << next.front() << ":\n" << after.out << after.err << "doctor:\n" << doctor.out;
        }
    }
    return kills;
}

TEST(InterruptedSwap, ABackupKilledAtEachStep)
{
    if (strace().empty())
        GTEST_SKIP() << "strace is not installed (scripts/setup installs it): nothing can stop vk2l-cli at its calls";
    EXPECT_GT(killAtEachCall("backup", [](Game&) {}), 10);
}

TEST(InterruptedSwap, ARestoreKilledAtEachStep)
{
    if (strace().empty())
        GTEST_SKIP() << "strace is not installed (scripts/setup installs it): nothing can stop vk2l-cli at its calls";
    // After a launch, so that Restore has the rebuilt archive to replace with the backup's copy.
    EXPECT_GT(killAtEachCall("restore",
                             [](Game& game) {
                                 const GamePaths paths{game.launcher.gameDir(), "EN", game.launcher.launcherDir(), {}};
                                 ASSERT_EQ(Backup(paths).result, GameResult::Done);
                                 ASSERT_EQ(RebuildGameArchive(paths, {}, noProgress()).result, GameResult::Done);
                             }),
              10);
}

} // namespace
} // namespace vk2l::test

#endif
