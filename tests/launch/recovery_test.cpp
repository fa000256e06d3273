// A Backup or a Restore stopped at each of its steps: the next command finds the files as the
// stop left them and brings the game to a state from which nothing is lost.

#include "game_fixture.h"
#include "launch/backup_record.h"
#include "launch/slot_contents.h"
#include "launch/swap_intent.h"
#include "launch/swap_recovery.h"
#include "platform/paths/native_path.h"
#include "support/archive_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace vk2l {
namespace {

namespace fs = std::filesystem;
using test::GameFixture;

void rename(const GameFixture& game, const char* from, const char* to)
{
    fs::rename(resolveCase(game.root / ("Game/" + std::string(from))), game.root / ("Game/" + std::string(to)));
}

void intend(const GameFixture& game, SwapGoal goal)
{
    writeSwapIntent(game.root / "Launcher/language.swap.vk2l", {goal, game.state.GameDir, "EN", "language.pod", "W32ENSND.POD"});
}

// A swap towards goal stopped after its intent and the first of its three renames.
std::function<void(GameFixture&)> stoppedAfter(SwapGoal goal, int renames)
{
    return [goal, renames](GameFixture& game) {
        intend(game, goal);
        const char* const steps[][2] = {{"language.pod", "lang.pod"}, {"W32ENSND.POD", "language.pod"}, {"lang.pod", "W32ENSND.POD"}};
        for (int i = 0; i < renames; ++i)
            rename(game, steps[i][0], steps[i][1]);
    };
}

TEST(Recovery, ABackupStoppedAtAnyStepIsFinished)
{
    // The steps after the backup and its record are written: the intent, three renames, the
    // intent cleared. An earlier version left no intent.
    const struct {
        const char* stoppedAfter;
        std::function<void(GameFixture&)> stop;
        bool spellingRecorded = true;
    } cases[] = {
        {"the intent", stoppedAfter(SwapGoal::Swapped, 0)},
        {"the first rename", stoppedAfter(SwapGoal::Swapped, 1)},
        {"the second rename", stoppedAfter(SwapGoal::Swapped, 2)},
        {"the third rename", stoppedAfter(SwapGoal::Swapped, 3)},
        {"the first rename of an earlier version, which left no intent",
         [](GameFixture& g) { rename(g, "language.pod", "lang.pod"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stoppedAfter);
        GameFixture game;
        const std::string language = game.original("language.pod");
        const std::string sound = game.soundArchiveIdentity("W32ENSND.POD");
        game.backUp();
        game.swapByHand(); // back to where the renames began
        c.stop(game);
        ASSERT_EQ(game.read().state, GameState::Interrupted);

        const Recovery recovery = recoverGame(game.paths());
        EXPECT_EQ(recovery.arrangement, SwapGoal::Swapped);
        EXPECT_EQ(game.read().state, GameState::Swapped);
        EXPECT_EQ(test::readFile(resolveCase(game.root / "Game/W32ENSND.POD").string()), language);
        // Spelled as the game spelled it, also where the swap stopped while that name was free.
        // An earlier version's swap recorded no spelling: it is finished in the launcher's.
        if (c.spellingRecorded) {
            EXPECT_EQ(game.gameFolderNames(), GameFixture::shippedNames);
        }
        EXPECT_EQ(game.soundArchiveIdentity("language.pod"), sound);
        EXPECT_FALSE(fs::exists(game.root / "Launcher/language.swap.vk2l"));
    }
}

TEST(Recovery, ARestoreStoppedAtAnyStepIsFinished)
{
    // The steps of a Restore after a launch: the intent, three renames, the backup copied over
    // the rebuilt archive, the backup removed, its record removed, the intent cleared.
    const struct {
        const char* stoppedAfter;
        std::function<void(GameFixture&)> stop;
    } cases[] = {
        {"the intent", stoppedAfter(SwapGoal::Unswapped, 0)},
        {"the first rename", stoppedAfter(SwapGoal::Unswapped, 1)},
        {"the second rename", stoppedAfter(SwapGoal::Unswapped, 2)},
        {"the third rename", stoppedAfter(SwapGoal::Unswapped, 3)},
        {"the copy",
         [](GameFixture& g) {
             stoppedAfter(SwapGoal::Unswapped, 3)(g);
             g.root.write("Game/language.pod", g.root.read("Launcher/language.backup"));
         }},
        {"the backup's removal",
         [](GameFixture& g) {
             stoppedAfter(SwapGoal::Unswapped, 3)(g);
             g.root.write("Game/language.pod", g.root.read("Launcher/language.backup"));
             fs::remove(g.root / "Launcher/language.backup");
         }},
        {"the swap back of an earlier version, which left no intent and no copy",
         [](GameFixture& g) { g.swapByHand(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stoppedAfter);
        GameFixture game;
        const std::string language = game.original("language.pod");
        const std::string sound = game.soundArchiveIdentity("W32ENSND.POD");
        game.backUp();
        game.root.write("Game/W32ENSND.POD", test::archiveBytes({{"EN\\text0.dlg", "rebuilt by a launch"}}, ""));
        c.stop(game);

        recoverGame(game.paths());
        const GameReport report = game.read();
        // Either way the untouched archive is safe: restored in place, or still the backup of a
        // swapped game.
        if (report.state == GameState::Unswapped) {
            EXPECT_EQ(game.root.read("Game/language.pod"), language);
            EXPECT_EQ(game.soundArchiveIdentity("W32ENSND.POD"), sound);
            EXPECT_EQ(game.gameFolderNames(), GameFixture::shippedNames);
            EXPECT_FALSE(fs::exists(game.root / "Launcher/language.backup.vk2l"));
        } else {
            EXPECT_EQ(gameStateName(report.state), std::string("originals-back")) << "an earlier version's swap back";
            EXPECT_EQ(game.root.read("Launcher/language.backup"), language);
            EXPECT_EQ(game.soundArchiveIdentity("W32ENSND.POD"), sound);
        }
        EXPECT_FALSE(fs::exists(game.root / "Launcher/language.swap.vk2l"));
    }
}

TEST(Recovery, FilesThatNoSwapLeavesAreLeftAlone)
{
    GameFixture game;
    game.backUp();
    game.root.write("Game/lang.pod", "a third file: no swap leaves three");
    const GameReport before = game.read();
    const Recovery recovery = recoverGame(game.paths());
    EXPECT_FALSE(recovery.acted());
    EXPECT_EQ(game.root.read("Game/lang.pod"), "a third file: no swap leaves three");
    EXPECT_EQ(game.read().state, before.state);
}

TEST(Recovery, ABackupOfAnEarlierVersionBesideASwappedGameIsRecorded)
{
    GameFixture game;
    game.backUp();
    fs::remove(game.root / "Launcher/language.backup.vk2l");
    const Recovery recovery = recoverGame(game.paths());
    EXPECT_TRUE(recovery.recordWritten);
    const std::optional<BackupRecord> record = readBackupRecord(game.root / "Launcher/language.backup.vk2l");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->gameDir, game.state.GameDir);
    EXPECT_EQ(record->languageDigest, fileDigest(game.root / "Launcher/language.backup"));
    EXPECT_EQ(record->soundSize, 306'502'071u);
}

} // namespace
} // namespace vk2l
