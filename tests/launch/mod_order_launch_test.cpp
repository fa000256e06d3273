/*
 * Checks that the order of the mods decides whose copy of a shared file wins, and that two
 * separate answers agree on it: the archive RebuildGameArchive writes and the list findFileWinners
 * makes. Both get the same two mods in the same order, and the later one wins. writeMod supplies
 * the mods, and entryOf reads the winning contents back out of the archive.
 */
#include "game_fixture.h"
#include "launch/backup_restore.h"
#include "launch/game_files.h"
#include "launch/launch_sequence.h"
#include "mods/file_winners.h"
#include "mods/mod_order.h"
#include "mods/selection.h"
#include "platform/text/ascii_case.h"
#include "platform/paths/native_path.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vk2l {
namespace {

namespace fs = std::filesystem;
using test::GameFixture;

// Makes a mod of one file, both on disk and as the record returned; adding it to state.Mods is
// left to the caller. The file is named with backslashes, and below turns that into a native path.
ModINFO writeMod(GameFixture& game, const std::string& name, const std::string& file, const std::string& contents)
{
    ModINFO mod;
    mod.Name = name;
    mod.Folder = game.root / ("Mods/[VK2L]" + name);
    mod.Files.emplace_back(file);
    const fs::path native = below(mod.Folder, mod.Files.back());
    fs::create_directories(native.parent_path());
    test::writeFile(native.string(), contents);
    return mod;
}

// The contents of one entry of an archive, found without regard to letter case.
std::string entryOf(const fs::path& archive, const std::string& name)
{
    TPOD pod;
    EXPECT_TRUE(pod.Open(archive));
    for (const pod_directory2& entry : pod.entries) {
        if (equalsIgnoringCase(entry.name.text(), name)) {
            std::string contents(entry.size, '\0');
            pod.stream->seek(entry.offset);
            pod.stream->readExact(contents.data(), contents.size());
            return contents;
        }
    }
    // Marks the test as failed without ending it; the empty result then fails the caller's
    // comparison too.
    ADD_FAILURE() << name << " is not in " << archive;
    return {};
}

// The player's order decides the winner of a file both mods supply, and the Files view says the
// same as the rebuilt archive's bytes.
TEST(ModOrderLaunch, MovingAModChangesTheWinnerInTheArchiveAndInTheFilesView)
{
    GameFixture game;
    game.backUp();
    std::vector<std::string> gameEntries;
    {
        TPOD backup;
        ASSERT_TRUE(backup.Open(languageBackupPath(game.state.LauncherDir)));
        for (const pod_directory2& entry : backup.entries)
            gameEntries.push_back(entry.name.text());
    }
    ASSERT_FALSE(gameEntries.empty());
    const std::string replaced = asciiUpper(gameEntries.front()); // the game's entry, in another case

    std::vector<ModINFO> catalogue;
    catalogue.push_back(writeMod(game, "Blue Skies", replaced, "blue"));
    catalogue.push_back(writeMod(game, "Night Sky", gameEntries.front(), "night"));
    const std::vector<std::string> names = {"Blue Skies", "Night Sky"};

    // Moving index 1 to the top turns the order 0, 1 into 1, 0. Blue Skies then comes last and
    // wins, so the entry reads blue. The order passes through the text of formatModOrder, which
    // selectionNames reads back as names.
    const struct {
        const char* what;
        std::vector<std::string> stored;
        const char* winner;
    } cases[] = {
        {"catalogue order", {}, "night"},
        {"Night Sky moved to the top", selectionNames(formatModOrder(moveMod({0, 1}, 1, ModMove::Top), names)), "blue"},
    };
    for (const auto& c : cases) {
        // arrangeMods reorders the list in place, while listOrder counts positions in names, so
        // each case must start again from the catalogue's order.
        game.state.Mods = catalogue;
        arrangeMods(game.state.Mods, listOrder(names, c.stored));
        const GameOutcome outcome = RebuildGameArchive(game.paths(), {&game.state.Mods[0], &game.state.Mods[1]}, noProgress());
        ASSERT_EQ(outcome.result, GameResult::Done) << c.what << ": " << outcome.reason;
        EXPECT_EQ(entryOf(outcome.file, gameEntries.front()), c.winner) << c.what;

        const FileWinners winners = findFileWinners({&game.state.Mods[0], &game.state.Mods[1]}, &gameEntries);
        ASSERT_EQ(winners.files.size(), 1u) << c.what;
        EXPECT_EQ(winners.files[0].winner, c.winner == std::string("blue") ? "Blue Skies" : "Night Sky") << c.what;
        EXPECT_EQ(winners.files[0].replacesGame, GameReplacement::Yes) << c.what;
        // The index counts in the list passed in, not in the catalogue: the first mod has only
        // this one file and loses it, whichever mod that is.
        EXPECT_EQ(winners.losers, std::vector<std::size_t>{0}) << c.what;
    }
}

} // namespace
} // namespace vk2l
