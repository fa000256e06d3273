// The state of the game's archives, read from the files, in every way a player can meet it.

#include "game_fixture.h"
#include "launch/backup_record.h"
#include "launch/swap_intent.h"
#include "sample_game.h"
#include "support/archive_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace vk2l {
namespace {

namespace fs = std::filesystem;
using test::GameFixture;

TEST(GameState, EachWayThePlayerCanFindTheGameHasItsName)
{
    // Each make turns a freshly installed sample game into one situation, and state is what
    // reading the files must then give.
    const struct {
        const char* situation;
        std::function<void(GameFixture&)> make;
        GameState state;
    } cases[] = {
        {"as installed", [](GameFixture&) {}, GameState::Unswapped},
        {"after Backup", [](GameFixture& g) { g.backUp(); }, GameState::Swapped},
        {"after Backup, the backup deleted",
         [](GameFixture& g) {
             g.backUp();
             fs::remove(g.root / "Launcher/language.backup");
         },
         GameState::SwappedWithoutBackup},
        {"after Backup, a file check put the originals back",
         [](GameFixture& g) {
             // Both archives have their shipped names again, while the backup and its record stay
             // in the launcher folder.
             g.backUp();
             g.swapByHand();
         },
         GameState::OriginalsBack},
        {"after Backup in another game folder",
         [](GameFixture& g) {
             // The record keeps the path of the first game folder, so once GameDir points to the
             // second sample game the same backup belongs to another game.
             g.backUp();
             sample::makeGame(g.root / "Second Game");
             g.state.GameDir = g.root / "Second Game";
         },
         GameState::ForeignBackup},
        {"after Backup, the backup cut short",
         [](GameFixture& g) {
             g.backUp();
             fs::resize_file(g.root / "Launcher/language.backup", 2000);
         },
         GameState::DamagedBackup},
        {"after Backup, the backup replaced by another archive",
         [](GameFixture& g) {
             // The record still describes the backup it was written for. replaceBackup would
             // record the new archive too, and there would be no damage to find.
             g.backUp();
             g.root.write("Launcher/language.backup", test::archiveBytes({{"EN\\text0.dlg", "changed"}}, ""));
         },
         GameState::DamagedBackup},
        {"a backup of an earlier version, without a record",
         [](GameFixture& g) {
             // A missing record does not count as damage; recoverGame is what writes a new one.
             g.backUp();
             fs::remove(g.root / "Launcher/language.backup.vk2l");
         },
         GameState::Swapped},
        {"a swap stopped after its first rename",
         [](GameFixture& g) { fs::rename(g.root / "Game/language.pod", g.root / "Game/lang.pod"); },
         GameState::Interrupted},
        {"a swap's intent left behind",
         [](GameFixture& g) { writeSwapIntent(g.root / "Launcher/language.swap.vk2l", {SwapGoal::Swapped, g.state.GameDir, "EN", "language.pod", "W32ENSND.POD"}); },
         GameState::Interrupted},
        {"random bytes as language.pod", [](GameFixture& g) { g.root.write("Game/language.pod", std::string(5000, '\x9c')); },
         GameState::Unrecognised},
        {"a language archive in both slots",
         [](GameFixture& g) { g.root.write("Game/W32ENSND.POD", g.root.read("Game/language.pod")); },
         GameState::Unrecognised},
        {"no language code", [](GameFixture& g) { g.state.LanguageCode.clear(); }, GameState::NoGameFolder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        // Made inside the loop, so that no situation inherits files from the one before.
        GameFixture game;
        c.make(game);
        // Compared by name, so that a mismatch prints words; the std::string on one side makes it
        // a comparison of text.
        EXPECT_EQ(gameStateName(game.read().state), std::string(gameStateName(c.state)));
    }
}

TEST(GameState, TheDetailsTellAStoreClientsFileCheckFromANewerLanguageArchive)
{
    // OriginalsBack covers two cases: language.pod is still what was backed up, or it has changed
    // since. First comes the plain swap back, where both archives are as the Backup found them.
    GameFixture game;
    game.backUp();
    game.swapByHand();
    GameReport report = game.read();
    EXPECT_TRUE(report.languageMatchesBackup);
    EXPECT_TRUE(report.soundAsRecorded);
    ASSERT_TRUE(report.record);
    EXPECT_EQ(report.record->gameDir, game.state.GameDir);
    EXPECT_EQ(report.record->soundSize, 306'502'071u);

    // Only language.pod changes, so the state stays OriginalsBack and languageMatchesBackup turns
    // false.
    game.root.write("Game/language.pod", test::archiveBytes({{"EN\\text0.dlg", "an update's text"}}, ""));
    report = game.read();
    EXPECT_EQ(report.state, GameState::OriginalsBack);
    EXPECT_FALSE(report.languageMatchesBackup);
}

TEST(GameState, WhatInterruptedWorkLeftIsListed)
{
    GameFixture game;
    // One leftover lies in the game folder and one in the launcher folder. Neither changes the
    // state, and the game folder's is listed first.
    game.root.write("Game/.W32ENSND.POD.vk2l-999999-0", "a launch's temporary, killed");
    game.root.makeFolder("Launcher/newpod");
    const GameReport report = game.read();
    EXPECT_EQ(report.state, GameState::Unswapped);
    // An assertion that ends the test, because the next lines index the list.
    ASSERT_EQ(report.leftovers.size(), 2u);
    EXPECT_EQ(report.leftovers[0].filename(), ".W32ENSND.POD.vk2l-999999-0");
    EXPECT_EQ(report.leftovers[1].filename(), "newpod");
}

} // namespace
} // namespace vk2l
