// Commands killed (strace's SIGKILL just before a call) between the write of a temporary and its
// rename, or in the middle of its write: the temporary they leave in the game folder, the
// launcher's folder, the mod folder or the settings' folder is listed by doctor with its size
// (which then calls the game unhealthy), and goes with the next command and with doctor --repair;
// both of the game's archives stay byte for byte what they were.

#include "small_game.h"

#include "launch/backup_restore.h"
#include "launch/launch_sequence.h"
#include "launch/launcher_settings.h"
#include "../mods/made_archive.h"
#include "sample_game.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>

namespace vk2l::test {
namespace {

namespace fs = std::filesystem;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct Game : SmallGame {
    std::string modArchive;

    Game()
    {
        modArchive = launcher.root / "Downloads/Sky.zip";
        fs::create_directories(fs::path(modArchive).parent_path());
        makeArchive(modArchive, MadeFormat::ZipDeflated,
                    files({{"art/sky.tex", std::string(200'000, 's')}, {"art/sea.tex", std::string(100'000, 'w')}}));
    }

    // A command's words with the mod's archive in place of "ARCHIVE".
    std::vector<std::string> words(std::vector<std::string> command) const
    {
        for (std::string& word : command)
            word = word == "ARCHIVE" ? modArchive : word;
        return command;
    }

    std::map<std::string, std::uintmax_t> temporaries() const { return launcher.temporaries(); }

    void expectBothArchivesAsTheGameShipsThem() const
    {
        EXPECT_EQ(readFile(launcher.gameDir() + "/language.pod"), language) << "the language archive is not the game's own";
        EXPECT_EQ(launcher.identity(launcher.gameDir() + "/W32ENSND.POD"), sound) << "the sound archive was written over";
    }
};

struct KilledCommand {
    const char* what;
    std::vector<std::string> command;
    std::function<void(Game&)> prepare;
    // The player's next command, acting on the same folder: one after another, kill by kill.
    std::vector<std::vector<std::string>> next;
};

void PrintTo(const KilledCommand& killed, std::ostream* out) { *out << killed.what; }

void backedUp(Game& game)
{
    ASSERT_EQ(Backup(game.paths()).result, GameResult::Done);
}

void launched(Game& game)
{
    const GamePaths paths = game.paths();
    ASSERT_EQ(Backup(paths).result, GameResult::Done);
    ASSERT_EQ(RebuildGameArchive(paths, {}, noProgress()).result, GameResult::Done);
}

// Kills the command at each call of each kind in turn (up to a few of each kind), then checks
// what doctor says, runs the next command, then doctor --repair --yes, then Restore. Returns how
// many kills left a temporary behind.
int killAndClean(const KilledCommand& killed, bool namedTemporaries)
{
    const std::string tracer = strace();
    const std::optional<ScopedEnvironment> named =
        namedTemporaries ? std::optional<ScopedEnvironment>(std::in_place, "VK2L_NAMED_TEMPORARIES", "1") : std::nullopt;
    int leftBehind = 0;
    std::size_t kills = 0;
    for (const char* call : {"pwrite64", "fsync", "linkat", "rename", "renameat2", "mkdir"}) {
        for (int when = 1; when <= 4; ++when) {
            SCOPED_TRACE(std::string(killed.what) + (namedTemporaries ? " (named temporaries)" : "") + " killed at " + call
                         + " #" + std::to_string(when));
            Game game;
            killed.prepare(game);
            std::vector<std::string> traced{tracer, "-f", "-qq", "-o", "/dev/null", "-e",
                                            "inject=" + std::string(call) + ":signal=SIGKILL:when=" + std::to_string(when)};
            for (std::string& word : game.launcher.cliCommand(game.words(killed.command)))
                traced.push_back(std::move(word));
            const Finished run = [&] {
                const ScopedEnvironment noLeakCheck("ASAN_OPTIONS", "detect_leaks=0");
                return runProgram(traced);
            }();
            if (run.exitCode != 128 + SIGKILL) {
                EXPECT_EQ(run.exitCode, 0) << run.err; // it got through: no more calls of this kind
                break;
            }
            const std::map<std::string, std::uintmax_t> left = game.temporaries();
            if (!left.empty()) {
                ++leftBehind;
                const Finished doctor = game.launcher.cli({"doctor"});
                EXPECT_EQ(doctor.exitCode, 1) << doctor.out;
                for (const auto& [file, bytes] : left)
                    EXPECT_TRUE(contains(doctor.out, "Left over: " + file + " (" + std::to_string(bytes) + " bytes)\n"))
                        << doctor.out;
            }
            const std::vector<std::string>& next = killed.next[kills++ % killed.next.size()];
            const Finished after = game.launcher.cli(game.words(next));
            EXPECT_TRUE(game.temporaries().empty()) << "after " << next.front() << ": " << game.temporaries().begin()->first;

            const Finished repair = game.launcher.cli({"doctor", "--repair", "--yes"});
            EXPECT_EQ(repair.exitCode, 0) << after.out << after.err << "doctor --repair --yes:\n" << repair.out << repair.err;
            EXPECT_TRUE(game.temporaries().empty());
            const Finished doctor = game.launcher.cli({"doctor"});
            EXPECT_EQ(doctor.exitCode, 0) << doctor.out;
            game.launcher.cli({"restore"}); // refused where nothing is swapped
            game.expectBothArchivesAsTheGameShipsThem();
        }
    }
    return leftBehind;
}

const KilledCommand killedCommands[] = {
    {"launch", {"launch", "--yes", "--no-start"}, backedUp, {{"restore"}, {"backup"}, {"doctor", "--repair", "--yes"}}},
    {"backup", {"backup"}, [](Game&) {}, {{"launch", "--yes", "--no-start"}, {"restore"}}},
    {"restore", {"restore"}, launched, {{"restore"}, {"backup"}}},
    {"install", {"install", "ARCHIVE"}, backedUp, {{"install", "ARCHIVE", "--replace"}}},
    {"a settings write", {"select", "Skin"}, [](Game&) {}, {{"unselect", "Skin"}}},
    {"a game settings write", {"settings", "set", "hz=48000"}, [](Game&) {}, {{"settings", "set", "hz=44100"}}},
};

class KilledWriter : public testing::TestWithParam<KilledCommand> {};

TEST_P(KilledWriter, LeavesNothingThatTheNextCommandAndDoctorRepairDoNotRemove)
{
    if (strace().empty())
        GTEST_SKIP() << "strace is not installed (scripts/setup installs it): nothing can stop vk2l-cli at its calls";
    // Each command leaves a temporary at some of its calls, or the fault would not be shown.
    EXPECT_GT(killAndClean(GetParam(), false), 0);
    EXPECT_GT(killAndClean(GetParam(), true), 0);
}

INSTANTIATE_TEST_SUITE_P(EachWriter, KilledWriter, testing::ValuesIn(killedCommands),
                         [](const testing::TestParamInfo<KilledCommand>& param) {
                             std::string name;
                             for (const char c : std::string(param.param.what))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

} // namespace
} // namespace vk2l::test
