// A relaunch after a change takes the first entries that did not change from the archive the last
// launch wrote. Whatever changed, the archive is byte for byte what a full rebuild writes, on any
// file system; on one that shares blocks between files (Btrfs, XFS) those entries are shared with
// the old archive rather than written again.

#include "game_fixture.h"
#include "launch/archive_for_launch.h"
#include "platform/paths/native_path.h"
#include "pod/tpod.h"
#include "support/loop_mount.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>

namespace vk2l {
namespace {

namespace fs = std::filesystem;
using test::GameFixture;

// Contents that no two files share, of a size that spans many blocks and none exactly.
std::string contents(const std::string& seed, std::size_t size)
{
    std::string bytes(size, '\0');
    std::uint32_t state = static_cast<std::uint32_t>(std::hash<std::string>{}(seed));
    for (char& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

fs::path slot(const GameFixture& game) { return resolveCase(game.root / "Game/W32ENSND.POD"); }

// Archives of a few hundred KiB: where they differ, not all of their bytes.
testing::AssertionResult isFullRebuild(GameFixture& game, const std::vector<bool>& ticks)
{
    const std::string written = test::readFile(slot(game).string());
    const std::string rebuilt = test::referenceArchive(game, ticks);
    if (written == rebuilt)
        return testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < written.size() && at < rebuilt.size() && written[at] == rebuilt[at])
        ++at;
    return testing::AssertionFailure() << "the archive (" << written.size() << " bytes) differs from a full rebuild ("
                                       << rebuilt.size() << " bytes) from byte " << at;
}

// Three mods ticked, a fourth not yet; the first two both bring art\sky.tex. Their files land
// all over the archive's order: among the backup's own files, in folders of their own before and
// after them.
void backUpWithMods(GameFixture& game)
{
    game.backUp();
    // Spelled as the game's installer spells it, not as the launcher names the slot.
    const fs::path spelled = slot(game);
    fs::rename(spelled, spelled.parent_path() / "tmp.pod");
    fs::rename(spelled.parent_path() / "tmp.pod", spelled.parent_path() / "W32ENSND.POD");
    game.state.Mods.push_back(test::makeMod(
        game, "Alpha",
        {{"EN\\text0.dlg", contents("alpha line", 9000)}, {"art\\a.tex", contents("a", 98'000)}, {"art\\sky.tex", contents("alpha sky", 20'000)}}));
    // Its sky of the same name and size as Alpha's: which of the two wins shows in the bytes alone.
    game.state.Mods.push_back(test::makeMod(game, "Beta",
                                            {{"art\\b.tex", contents("b", 131'000)},
                                             {"art\\sky.tex", contents("beta sky", 20'000)},
                                             {"music\\theme.ogg", contents("theme", 70'001)}}));
    game.state.Mods.push_back(test::makeMod(game, "Gamma", {{"zz\\late.tex", contents("late", 100'003)}}));
    game.state.Mods.push_back(test::makeMod(game, "Delta", {{"zz\\later.tex", contents("later", 80'000)}}));
}

const std::vector<bool> firstTicks{true, true, true, false};

ArchiveForLaunch launch(GameFixture& game, const std::vector<bool>& ticks, bool rebuild = false)
{
    return PrepareLaunchArchive(game.paths(), test::tickedMods(game, ticks), noProgress(), rebuild);
}

void rewrite(GameFixture& game, std::size_t mod, const std::string& file, const std::string& seed)
{
    const fs::path path = resolveCase(below(game.state.Mods[mod].Folder, LauncherPath(file)));
    test::writeFile(path.string(), contents(seed, fs::file_size(path)));
}

// Where the test's game goes: the test folder's own file system, or a fresh loop-mounted one.
struct Place {
    const char* name;
    const char* type; // nothing: the test folder's own
    friend void PrintTo(const Place& place, std::ostream* out) { *out << place.name; }
};

class RelaunchSharing : public testing::TestWithParam<Place> {
protected:
    void SetUp() override
    {
        if (GetParam().type != nullptr) {
            mount_ = std::make_unique<test::LoopMount>(GetParam().type);
            if (!mount_->skipReason().empty())
                GTEST_SKIP() << mount_->skipReason();
            tmp_.emplace("TMPDIR", mount_->path());
        }
    }

    std::unique_ptr<test::LoopMount> mount_;
    std::optional<test::ScopedEnvironment> tmp_;
};

TEST_P(RelaunchSharing, WhateverChangedTheArchiveIsAFullRebuildByteForByte)
{
    struct Change {
        const char* name;
        std::function<void(GameFixture&, std::vector<bool>&)> make;
    };
    const Change changes[] = {
        {"a file changed in the last mod", [](GameFixture& g, std::vector<bool>&) { rewrite(g, 2, "zz\\late.tex", "new"); }},
        {"a file changed in the first mod", [](GameFixture& g, std::vector<bool>&) { rewrite(g, 0, "art\\a.tex", "new"); }},
        {"a mod added at the end", [](GameFixture&, std::vector<bool>& ticks) { ticks[3] = true; }},
        {"a mod removed", [](GameFixture&, std::vector<bool>& ticks) { ticks[1] = false; }},
        {"a file of another size",
         [](GameFixture& g, std::vector<bool>&) {
             test::writeFile(resolveCase(below(g.state.Mods[1].Folder, LauncherPath("art\\b.tex"))).string(),
                             contents("shorter", 50'000));
         }},
        {"a reordered pair", [](GameFixture& g, std::vector<bool>&) { std::swap(g.state.Mods[0], g.state.Mods[1]); }},
        {"a changed backup, every entry where it was",
         [](GameFixture& g, std::vector<bool>&) {
             // Same names, sizes and offsets: only the backup's digest tells the bytes differ.
             std::string bytes = g.root.read("Launcher/language.backup");
             TPOD backup;
             ASSERT_TRUE(backup.Open(g.state.LauncherDir / "language.backup"));
             for (const pod_directory2& entry : backup.entries) {
                 if (entry.size > 0)
                     bytes[entry.offset + entry.size / 2] ^= 0x20;
             }
             backup.Close();
             g.replaceBackup(bytes);
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        GameFixture game;
        backUpWithMods(game);
        std::vector<bool> ticks = firstTicks;
        ASSERT_TRUE(launch(game, ticks).outcome.done());
        // A second launch unchanged keeps it: the record the next one starts from is that one.
        ASSERT_TRUE(launch(game, ticks).upToDate);
        change.make(game, ticks);

        const ArchiveForLaunch again = launch(game, ticks);
        ASSERT_TRUE(again.outcome.done()) << again.outcome.reason;
        EXPECT_FALSE(again.upToDate);
        EXPECT_TRUE(isFullRebuild(game, ticks));
        // And once more from the archive just written, with everything back as it was.
        if (change.name == std::string("a mod added at the end") || change.name == std::string("a mod removed")) {
            ticks = firstTicks;
            ASSERT_TRUE(launch(game, ticks).outcome.done());
            EXPECT_TRUE(isFullRebuild(game, ticks));
        }
    }
}

// Only these can share blocks between files.
using SharingFileSystem = RelaunchSharing;

TEST_P(SharingFileSystem, TheUnchangedStartIsSharedWithTheOldArchive)
{
    GameFixture game;
    backUpWithMods(game);
    std::vector<bool> ticks = firstTicks;
    ASSERT_TRUE(launch(game, ticks).outcome.done());
    // Held open, the old archive keeps its blocks once the new one is renamed over it: those the
    // two share then show as shared.
    auto old = std::make_unique<std::ifstream>(slot(game), std::ios::binary);
    ASSERT_TRUE(*old);
    ticks[3] = true; // Delta's file comes last in the archive
    ASSERT_TRUE(launch(game, ticks).outcome.done());
    TPOD written;
    ASSERT_TRUE(written.Open(slot(game)));
    std::uint64_t unchanged = 0;
    for (const pod_directory2& entry : written.entries) {
        if (entry.name.text() == "zz\\later.tex")
            unchanged = entry.offset;
    }
    written.Close();
    ASSERT_GT(unchanged, 200'000u);
    const std::int64_t shared = test::sharedBytes(slot(game).string());
    old.reset();
    EXPECT_GE(shared, static_cast<std::int64_t>(unchanged) - 2 * 4096) << "of " << unchanged << " unchanged bytes";
    EXPECT_TRUE(isFullRebuild(game, ticks));

    // A rebuild asked for writes everything afresh: nothing shared, which also shows that the
    // count above is the sharing's and not the file system's own.
    old = std::make_unique<std::ifstream>(slot(game), std::ios::binary);
    ASSERT_TRUE(launch(game, ticks, true).outcome.done());
    EXPECT_LT(test::sharedBytes(slot(game).string()), 4096);
}

const auto placeName = [](const testing::TestParamInfo<Place>& place) { return std::string(place.param.name); };
INSTANTIATE_TEST_SUITE_P(FileSystems, RelaunchSharing,
                         testing::Values(Place{"TestFolder", nullptr}, Place{"Btrfs", "btrfs"}, Place{"Xfs", "xfs"}), placeName);
INSTANTIATE_TEST_SUITE_P(FileSystems, SharingFileSystem, testing::Values(Place{"Btrfs", "btrfs"}, Place{"Xfs", "xfs"}),
                         placeName);

} // namespace
} // namespace vk2l
