// A command stopped before each of its file changes in turn, on Linux and under Wine (the step
// hook VK2L_STOP_AT_STEP ends the real vk2l-cli as a kill would), and on Linux at each of its
// file-changing system calls (strace stops it with SIGKILL just before the call); then the
// player's next command: whatever the stop left, both original archives are in the game folder
// or kept as the backup, the sound archive was never written over, and the next command and a
// Restore bring the game back byte for byte. Also the one state only Windows' replace leaves,
// built by hand.

#include "small_game.h"

#include "launch/backup_restore.h"
#include "launch/game_state.h"
#include "launch/launch_sequence.h"
#include "launch/launcher_settings.h"
#include "launch/swap_intent.h"
#include "sample_game.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>

namespace vk2l::test {
namespace {

namespace fs = std::filesystem;

struct Game : SmallGame {
    Game() { launcher.rememberString("Selectedmods", "Skin\r"); }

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

GamePaths pathsOf(const Game& game) { return game.paths(); }

void backedUp(Game& game) { ASSERT_EQ(Backup(pathsOf(game)).result, GameResult::Done); }

// After a launch, so that Restore has the rebuilt archive to replace with the backup's copy.
void launchedOnce(Game& game)
{
    backedUp(game);
    ASSERT_EQ(RebuildGameArchive(pathsOf(game), {}, noProgress()).result, GameResult::Done);
}

// How the step hook and a kill end a program: 128 + SIGKILL, as a shell says it on both systems.
constexpr int killedCode = 137;

TEST(InterruptedSwap, EachCommandStoppedBeforeEachOfItsFileChanges)
{
    const struct {
        std::vector<std::string> command;
        std::function<void(Game&)> prepare;
        int fewestSteps; // of its own on the game's files (the activity log's line is none of them)
    } cases[] = {
        {{"backup"}, [](Game&) {}, 6},
        {{"restore"}, launchedOnce, 6},
        {{"launch", "--no-start"}, backedUp, 4}, // 4 under Wine, 6 natively
    };
    for (const auto& c : cases) {
        int stops = 0;
        for (int step = 1; step < 80; ++step) {
            SCOPED_TRACE(c.command.front() + " stopped before its file change #" + std::to_string(step));
            Game game;
            c.prepare(game);
            const Finished stopped = [&] {
                const ScopedEnvironment hook("VK2L_STOP_AT_STEP", std::to_string(step));
                return game.launcher.cli(c.command);
            }();
            if (stopped.exitCode != killedCode) {
                EXPECT_EQ(stopped.exitCode, 0) << stopped.err; // it got through: no more steps
                break;
            }
            ++stops;
            game.expectBothArchivesKept(true);

            // The player runs the command again; it finishes what the stop left.
            const GameState found = readGameState(pathsOf(game)).state;
            const Finished again = game.launcher.cli(c.command);
            EXPECT_EQ(again.exitCode, 0) << "found " << gameStateName(found) << ":\n" << again.out << again.err;
            game.expectBothArchivesKept(false);
            // ... and removes whatever temporary the stopped one left.
            const std::map<std::string, std::uintmax_t> left = game.launcher.temporaries();
            EXPECT_TRUE(left.empty()) << "after the command again: " << left.begin()->first;

            const GameState beforeRestore = readGameState(pathsOf(game)).state;
            const Finished restored = game.launcher.cli({"restore"});
            if (beforeRestore != GameState::Unswapped) {
                EXPECT_EQ(restored.exitCode, 0) << "found " << gameStateName(beforeRestore) << ":\n" << restored.err;
            }
            EXPECT_EQ(readGameState(pathsOf(game)).state, GameState::Unswapped) << restored.err;
            EXPECT_TRUE(game.holdsLanguage("Game/language.pod")) << "language.pod is not the untouched archive";
            EXPECT_EQ(game.launcher.identity(game.file("Game/W32ENSND.POD")), game.sound);
        }
        EXPECT_GE(stops, c.fewestSteps) << c.command.front() << ": the step hook stopped it too seldom to tell anything";
    }
}

// Windows' ReplaceFile moved the old file away and was stopped before it renamed the new one
// into place: no language archive among the three names, maybe the complete copy beside them.
void cutShortInTheRestoresReplace(Game& game, bool copyLeft)
{
    const GamePaths paths = pathsOf(game);
    writeSwapIntent(paths.launcherDir / "language.swap.vk2l",
                    {SwapGoal::Unswapped, paths.gameDir, "EN", "language.pod", "W32ENSND.POD"});
    fs::rename(game.file("Game/language.pod"), game.file("Game/lang.pod"));
    fs::rename(game.file("Game/W32ENSND.POD"), game.file("Game/language.pod"));
    fs::rename(game.file("Game/lang.pod"), game.file("Game/W32ENSND.POD"));
    fs::remove(game.file("Game/language.pod"));
    if (copyLeft)
        fs::copy_file(game.file("Launcher/language.backup"), game.file("Game/.language.pod.vk2l-999999-1"));
}

// The same in the launch's replace of the archive under the sound archive's name, with what
// ReplaceFile leaves of the new archive under its temporary name.
void cutShortInTheLaunchsReplace(Game& game)
{
    fs::rename(game.file("Game/W32ENSND.POD"), game.file("Game/.W32ENSND.POD.vk2l-999999-0"));
}

TEST(InterruptedSwap, AReplaceCutShortInItsGapIsFinishedByThePlayersNextCommand)
{
    const std::string restoreFinished = "A Restore was interrupted; it is finished now: original language.pod restored.";
    const struct {
        const char* state;
        std::function<void(Game&)> make;
        std::vector<std::string> next;
        const char* toldOnce; // the recovery's line, said once
    } cases[] = {
        {"Restore's, the copy left", [](Game& g) { cutShortInTheRestoresReplace(g, true); }, {"restore"}, restoreFinished.c_str()},
        {"Restore's, no copy left", [](Game& g) { cutShortInTheRestoresReplace(g, false); }, {"restore"}, restoreFinished.c_str()},
        {"Restore's, then doctor", [](Game& g) { cutShortInTheRestoresReplace(g, true); }, {"doctor", "--repair", "--yes"},
         restoreFinished.c_str()},
        {"the launch's, then launch", cutShortInTheLaunchsReplace, {"launch", "--no-start"},
         "A launch was interrupted while it wrote the game's archive under W32ENSND.POD"},
        {"the launch's, then restore", cutShortInTheLaunchsReplace, {"restore"}, "A launch was interrupted"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        Game game;
        launchedOnce(game);
        c.make(game);

        const Finished next = game.launcher.cli(c.next);
        EXPECT_EQ(next.exitCode, 0) << next.out << next.err;
        const std::string told = next.out + next.err;
        EXPECT_NE(told.find(c.toldOnce), std::string::npos) << told;
        EXPECT_EQ(told.find(c.toldOnce), told.rfind(c.toldOnce)) << "said more than once: " << told;
        EXPECT_EQ(told.find("nothing to restore"), std::string::npos) << told;
        game.expectBothArchivesKept(false);

        const Finished restored = game.launcher.cli({"restore"});
        EXPECT_EQ(readGameState(pathsOf(game)).state, GameState::Unswapped) << restored.err;
        EXPECT_TRUE(game.holdsLanguage("Game/language.pod"));
        EXPECT_EQ(game.launcher.identity(game.file("Game/W32ENSND.POD")), game.sound);
        EXPECT_FALSE(fs::exists(game.file("Launcher/language.backup")));
        EXPECT_EQ(game.launcher.cli({"doctor"}).exitCode, 0);
    }
}

#ifdef _WIN32

TEST(InterruptedSwap, ABackupKilledAtEachStep)
{
    GTEST_SKIP() << "strace stops vk2l-cli at its system calls, and Windows has no strace; the step hook's test runs here";
}

#else

// The calls by which vk2l-cli changes the game's files and its own (its messages and the lock's
// holder text left out).
const char* const fileChangingCalls[] = {"pwrite64", "copy_file_range", "fsync", "linkat",
                                         "rename",   "renameat2",       "unlink", "unlinkat"};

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
                                 const GamePaths paths = game.paths();
                                 ASSERT_EQ(Backup(paths).result, GameResult::Done);
                                 ASSERT_EQ(RebuildGameArchive(paths, {}, noProgress()).result, GameResult::Done);
                             }),
              10);
}

#endif

} // namespace
} // namespace vk2l::test
