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
#include <string>
#include <vector>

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

// The game folder's names but the temporaries of killed writers and of Wine's replace, which
// are not the recovery's to remove.
std::vector<std::string> namesBesideLeftovers(const GameFixture& game)
{
    std::vector<std::string> names = game.gameFolderNames();
    std::erase_if(names, [](const std::string& name) {
        return name.find(".vk2l-") != std::string::npos || (name.starts_with("rf") && name.ends_with(".tmp"));
    });
    return names;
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
        // Windows' ReplaceFile moves the old file away before it renames the new one into place;
        // stopped in between, the sound archive is alone in its slot.
        {"the first half of the copy's replace, with the copy left as a temporary",
         [](GameFixture& g) {
             stoppedAfter(SwapGoal::Unswapped, 3)(g);
             fs::remove(g.root / "Game/language.pod");
             g.root.write("Game/.language.pod.vk2l-999999-1", g.root.read("Launcher/language.backup"));
         }},
        {"the first half of the copy's replace, with the copy gone",
         [](GameFixture& g) {
             stoppedAfter(SwapGoal::Unswapped, 3)(g);
             fs::remove(g.root / "Game/language.pod");
         }},
        {"the first half of Wine's replace, which moved the rebuilt archive to rf1a2b.tmp",
         [](GameFixture& g) {
             stoppedAfter(SwapGoal::Unswapped, 3)(g);
             fs::rename(g.root / "Game/language.pod", g.root / "Game/rf1a2b.tmp");
             g.root.write("Game/.language.pod.vk2l-999999-1", g.root.read("Launcher/language.backup"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stoppedAfter);
        GameFixture game;
        const std::string language = game.original("language.pod");
        const std::string sound = game.soundArchiveIdentity("W32ENSND.POD");
        game.backUp();
        game.root.write("Game/W32ENSND.POD", test::archiveBytes({{"EN\\text0.dlg", "rebuilt by a launch"}}, ""));
        c.stop(game);

        ASSERT_NO_THROW(recoverGame(game.paths()));
        const GameReport report = game.read();
        // Either way the untouched archive is safe: restored in place, or still the backup of a
        // swapped game.
        if (report.state == GameState::Unswapped) {
            EXPECT_EQ(game.root.read("Game/language.pod"), language);
            EXPECT_EQ(game.soundArchiveIdentity("W32ENSND.POD"), sound);
            EXPECT_EQ(namesBesideLeftovers(game), GameFixture::shippedNames);
            EXPECT_FALSE(fs::exists(game.root / "Launcher/language.backup.vk2l"));
        } else {
            EXPECT_EQ(gameStateName(report.state), std::string("originals-back")) << "an earlier version's swap back";
            EXPECT_EQ(game.root.read("Launcher/language.backup"), language);
            EXPECT_EQ(game.soundArchiveIdentity("W32ENSND.POD"), sound);
        }
        EXPECT_FALSE(fs::exists(game.root / "Launcher/language.swap.vk2l"));
    }
}

TEST(Recovery, ALaunchCutShortInTheGapOfItsReplaceIsSwappedAgainFromTheBackup)
{
    // The launch writes the rebuilt archive over W32ENSND.POD while language.pod holds the sound
    // archive; Windows' replace, stopped between its halves, leaves no language archive at all.
    const struct {
        const char* left;
        const char* temporary; // what the cut-short writer left beside the free name
    } cases[] = {
        {"a complete temporary", ".W32ENSND.POD.vk2l-999999-0"},
        {"a temporary cut short", ".W32ENSND.POD.vk2l-999999-0"},
        {"no temporary", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        GameFixture game;
        const std::string language = game.original("language.pod");
        const std::string sound = game.soundArchiveIdentity("W32ENSND.POD");
        game.backUp();
        fs::remove(resolveCase(game.root / "Game/W32ENSND.POD"));
        if (c.temporary != nullptr)
            game.root.write(std::string("Game/") + c.temporary,
                            std::string(c.left) == "a complete temporary" ? test::archiveBytes({{"EN\\text0.dlg", "rebuilt"}}, "")
                                                                          : std::string("PODx"));
        ASSERT_EQ(game.read().state, GameState::Unrecognised);

        const Recovery recovery = recoverGame(game.paths());
        EXPECT_TRUE(recovery.languageRefilled);
        const GameReport report = game.read();
        EXPECT_EQ(report.state, GameState::Swapped);
        EXPECT_EQ(test::readFile(resolveCase(game.root / "Game/W32ENSND.POD").string()), language);
        EXPECT_EQ(game.root.read("Launcher/language.backup"), language);
        EXPECT_EQ(game.soundArchiveIdentity("language.pod"), sound);
        if (c.temporary != nullptr) { // the writer's temporary kept the game's spelling
            EXPECT_EQ(namesBesideLeftovers(game), GameFixture::shippedNames);
        }
    }
}

TEST(Recovery, ALoneSoundArchiveIsLeftAloneWithoutAGoodBackup)
{
    // The backup is the only source of the untouched archive: a damaged one, or one of another
    // game folder, is never copied into the free name.
    const struct {
        const char* backup;
        std::function<void(GameFixture&)> spoil;
    } cases[] = {
        {"damaged", [](GameFixture& g) { g.root.write("Launcher/language.backup", "not the archive it was"); }},
        {"changed, though still an archive",
         [](GameFixture& g) { g.root.write("Launcher/language.backup", test::archiveBytes({{"EN\\text0.dlg", "other"}}, "")); }},
        {"of another game folder",
         [](GameFixture& g) {
             std::optional<BackupRecord> record = readBackupRecord(g.root / "Launcher/language.backup.vk2l");
             record->gameDir = g.root / "Elsewhere";
             writeBackupRecord(g.root / "Launcher/language.backup.vk2l", *record);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.backup);
        GameFixture game;
        game.backUp();
        game.swapByHand();
        intend(game, SwapGoal::Unswapped);
        fs::remove(game.root / "Game/language.pod");
        c.spoil(game);
        EXPECT_NO_THROW(recoverGame(game.paths()));
        EXPECT_FALSE(fs::exists(game.root / "Game/language.pod"));
        EXPECT_TRUE(fs::exists(game.root / "Launcher/language.backup"));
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
