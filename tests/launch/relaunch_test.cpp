// A launch that finds the archive it would write already in place keeps it; any change to what
// the archive is built from, or to the archive itself, rebuilds it.

#include "game_fixture.h"
#include "launch/archive_for_launch.h"
#include "launch/game_files.h"
#include "launch/launch_fingerprint.h"
#include "launch/launch_sequence.h"
#include "platform/fs/file_stamp.h"
#include "platform/paths/native_path.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

namespace vk2l {
namespace {

namespace fs = std::filesystem;
using test::GameFixture;

fs::path modFile(const GameFixture& game, std::size_t mod, const std::string& file)
{
    return resolveCase(below(game.state.Mods[mod].Folder, LauncherPath(file)));
}

fs::path slot(const GameFixture& game) { return resolveCase(game.root / "Game/W32ENSND.POD"); }

// Waits until the file system's clock has moved on from the file's last change, so that a change
// made now shows in its change time even on a coarse clock.
void awaitNextClockTick(const GameFixture& game, const fs::path& file)
{
    const std::int64_t before = fileStamp(file)->changed;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < giveUp) {
        const std::string probe = game.root.write("clock-probe", "tick");
        if (fileStamp(probe)->changed > before)
            return;
    }
    FAIL() << "the file system's clock did not move on";
}

// Puts a file's modification time back as it was, as "touch -r" does.
void keepingTime(const fs::path& file, const std::function<void()>& change)
{
    const fs::file_time_type time = fs::last_write_time(file);
    change();
    fs::last_write_time(file, time);
}

void replaceKeepingTime(const fs::path& file, const std::string& contents)
{
    const fs::path beside = file.string() + ".new";
    test::writeFile(beside.string(), contents);
    fs::last_write_time(beside, fs::last_write_time(file));
    fs::rename(beside, file);
}

ArchiveForLaunch launch(GameFixture& game, const std::vector<bool>& ticks, bool rebuild = false,
                        Progress& progress = noProgress())
{
    return PrepareLaunchArchive(game.paths(), test::tickedMods(game, ticks), progress, rebuild);
}

// The two ways a launch is vouched for: the player's own, where files changed a moment before it
// are vouched for by their contents, and by the file system's stamps alone, as for files left
// alone for a while.
void launchAsThePlayerDoes(GameFixture& game, const std::vector<bool>& ticks)
{
    const ArchiveForLaunch first = launch(game, ticks);
    ASSERT_TRUE(first.outcome.done()) << first.outcome.reason;
    EXPECT_FALSE(first.upToDate);
}

void launchVouchedForByStampsAlone(GameFixture& game, const std::vector<bool>& ticks)
{
    const std::vector<const ModINFO*> mods = test::tickedMods(game, ticks);
    std::optional<ModStamps> stamps = takeModStamps(mods);
    ASSERT_TRUE(stamps);
    digestFreshFiles(*stamps, 0);
    ASSERT_TRUE(stamps->contents.empty());
    const GameOutcome built = RebuildGameArchive(game.paths(), mods, noProgress());
    ASSERT_TRUE(built.done()) << built.reason;
    recordLaunch(built.report, mods, *stamps, built.file);
}

struct FirstLaunch {
    const char* name;
    void (*run)(GameFixture&, const std::vector<bool>&);
};
const FirstLaunch firstLaunches[] = {{"as the player does", launchAsThePlayerDoes},
                                     {"vouched for by stamps alone", launchVouchedForByStampsAlone}};

// The game backed up, and two mods that both supply art\sky.tex: their order decides the
// archive's bytes.
void backUpWithTwoMods(GameFixture& game)
{
    game.backUp();
    game.state.Mods.push_back(test::makeMod(game, "Alpha", {{"EN\\text0.dlg", "alpha line"}, {"art\\sky.tex", "alpha sky"}}));
    game.state.Mods.push_back(test::makeMod(game, "Beta", {{"ART\\SKY.TEX", "beta sky!"}, {"ui\\x.tex", "x"}}));
}

struct Relaunch : testing::Test {
    void SetUp() override { backUpWithTwoMods(game); }

    GameFixture game;
    std::vector<bool> ticks{true, true};
};

TEST_F(Relaunch, NothingChangedKeepsTheArchiveAndWritesNothing)
{
    for (const FirstLaunch& first : firstLaunches) {
        SCOPED_TRACE(first.name);
        first.run(game, ticks);
        const std::optional<FileStamp> written = fileStamp(slot(game));
        ASSERT_TRUE(written);

        const ArchiveForLaunch again = launch(game, ticks);
        EXPECT_TRUE(again.outcome.done()) << again.outcome.reason;
        EXPECT_TRUE(again.upToDate);
        EXPECT_EQ(again.outcome.file, slot(game));
        EXPECT_EQ(fileStamp(slot(game)), written); // the same file, not written to
        EXPECT_EQ(game.root.read("Game/W32ENSND.POD"), test::referenceArchive(game, ticks));

        // Asked to, it rebuilds all the same: a new file of the same bytes.
        const ArchiveForLaunch forced = launch(game, ticks, true);
        EXPECT_TRUE(forced.outcome.done());
        EXPECT_FALSE(forced.upToDate);
        EXPECT_NE(fileStamp(slot(game)), written);
        EXPECT_EQ(game.root.read("Game/W32ENSND.POD"), test::referenceArchive(game, ticks));
    }
}

struct Change {
    const char* name;
    std::function<void(GameFixture&, std::vector<bool>&)> make;
    // Whether the first launch is also made with every file vouched for by its stamps alone: a
    // change that only the change time shows.
    bool byStampsAloneToo = false;
};

TEST_F(Relaunch, AnyChangeToWhatTheArchiveIsBuiltFromOrToTheArchiveRebuildsIt)
{
    const Change changes[] = {
        {"a mod file rewritten in place, same size, its time put back",
         [](GameFixture& g, std::vector<bool>&) {
             const fs::path file = modFile(g, 0, "art\\sky.tex");
             awaitNextClockTick(g, file);
             keepingTime(file, [&] {
                 std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
                 out << "ALPHA SKY";
             });
         },
         true},
        {"a mod file replaced by another of the same size and time",
         [](GameFixture& g, std::vector<bool>&) { replaceKeepingTime(modFile(g, 1, "ui\\x.tex"), "y"); }},
        {"the backup replaced by another game archive",
         [](GameFixture& g, std::vector<bool>&) { g.replaceBackup(g.root.read("Game/W32ENSND.POD")); }},
        {"the mods in the other order",
         [](GameFixture& g, std::vector<bool>&) { std::swap(g.state.Mods[0], g.state.Mods[1]); }},
        {"a mod unticked", [](GameFixture&, std::vector<bool>& ticked) { ticked[1] = false; }},
        {"a file more in a mod's list",
         [](GameFixture& g, std::vector<bool>&) {
             g.root.write("Mods/[VK2L]Beta/ui/y.tex", "y");
             g.state.Mods[1].Files.emplace_back("ui\\y.tex");
         }},
        {"the archive replaced by a copy of itself with its time",
         [](GameFixture& g, std::vector<bool>&) { replaceKeepingTime(slot(g), g.root.read("Game/W32ENSND.POD")); }},
        {"the archive replaced by the game's own by a store client's file check",
         [](GameFixture& g, std::vector<bool>&) {
             replaceKeepingTime(slot(g), g.root.read("Launcher/language.backup"));
         }},
        {"the record damaged",
         [](GameFixture& g, std::vector<bool>&) { g.root.write("Launcher/last-launch.vk2l", "VK2L last launch 1\nmods=2\n"); }},
    };
    for (const FirstLaunch& first : firstLaunches) {
        for (const Change& change : changes) {
            if (&first != &firstLaunches[0] && !change.byStampsAloneToo)
                continue;
            SCOPED_TRACE(std::string(first.name) + ": " + change.name);
            GameFixture fresh;
            backUpWithTwoMods(fresh);
            std::vector<bool> ticked = ticks;
            first.run(fresh, ticked);
            change.make(fresh, ticked);

            const ArchiveForLaunch again = launch(fresh, ticked);
            EXPECT_TRUE(again.outcome.done()) << again.outcome.reason;
            EXPECT_FALSE(again.upToDate);
            EXPECT_EQ(fresh.root.read("Game/W32ENSND.POD"), test::referenceArchive(fresh, ticked));
        }
    }
}

// Rewrites a mod file while the archive is being written, once.
class ChangeWhileWriting : public Progress {
public:
    explicit ChangeWhileWriting(fs::path file) : file_(std::move(file)) {}
    void stage(const std::string& what, std::uint64_t) override
    {
        if (what == "Writing the game's archive" && !file_.empty()) {
            keepingTime(file_, [&] { test::writeFile(file_.string(), "ALPHA SKY"); });
            file_.clear();
        }
    }
    void advance(std::uint64_t) override {}

private:
    fs::path file_;
};

TEST_F(Relaunch, AModFileChangedWhileTheArchiveIsBuiltIsNotVouchedFor)
{
    ChangeWhileWriting changing(modFile(game, 0, "art\\sky.tex"));
    ASSERT_TRUE(launch(game, ticks, false, changing).outcome.done());
    EXPECT_FALSE(fs::exists(lastLaunchPath(game.state.LauncherDir)));

    const ArchiveForLaunch again = launch(game, ticks);
    EXPECT_FALSE(again.upToDate);
    EXPECT_EQ(game.root.read("Game/W32ENSND.POD"), test::referenceArchive(game, ticks));
}

TEST_F(Relaunch, AGameThatCannotBeLaunchedIsRefusedAsBeforeWhateverTheRecordSays)
{
    launchAsThePlayerDoes(game, ticks);
    game.swapByHand(); // each archive back under its own name: language.pod is the launch's archive
    const ArchiveForLaunch again = launch(game, ticks);
    EXPECT_EQ(again.outcome.result, GameResult::LanguageIsLaunchArchive);
    EXPECT_FALSE(again.upToDate);
}

} // namespace
} // namespace vk2l
