/*
 * Runs Backup, Restore and CheckGameArchives on a sample game and compares the files on disk
 * before and after. Each test builds its own GameFixture, changes its state or files, queues the
 * boxes it expects on game.player, and only then makes the call, since a box is shown while the
 * call runs. A refusal by Backup or Restore comes either as a box with the result false or as a
 * LauncherError, and in both cases the game folder must stay as it was.
 */
#include "game_fixture.h"
#include "launch/archive_swap.h"
#include "launch/game_files.h"
#include "platform/errors/launcher_error.h"

#include <gtest/gtest.h>

#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace vk2l {
namespace {

namespace fs = std::filesystem;
using test::GameFixture;

const std::string backedUp = "Language.pod backup completed.\r\nW32ENSND.POD and LANGUAGE.POD swapped.";
const std::string restored = "W32ENsnd.pod and language.pod swapped.\r\nOriginal language.pod restored.";

// Sorted because directory_iterator gives entries in no fixed order and the callers compare whole
// vectors. Names keep their spelling on disk, so a change of case counts as a difference.
std::vector<std::string> gameFiles(const GameFixture& game)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(game.root / "Game"))
        if (entry.is_regular_file())
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ArchiveSwap, BackupThenRestoreBringsTheGameBackByteForByte)
{
    GameFixture game;
    const std::string language = game.original("language.pod");
    const auto soundSize = fs::file_size(game.root / "Game/W32ENSND.POD");

    game.player.expectWarning(backedUp);
    ASSERT_TRUE(Backup(game.state, game.player));
    EXPECT_EQ(game.root.read("Launcher/language.backup"), language);
    EXPECT_EQ(game.root.read("Game/w32ENsnd.pod"), language); // the slots hold each other's archive
    EXPECT_EQ(fs::file_size(game.root / "Game/language.pod"), soundSize);

    // After the swap this slot holds the language archive. With other bytes in it, language.pod
    // can come back byte for byte only from Launcher/language.backup, not by renaming this file
    // back.
    game.root.write("Game/w32ENsnd.pod", "an archive rebuilt by a launch");
    game.player.expectWarning(restored);
    ASSERT_TRUE(Restore(game.state, game.player));
    EXPECT_EQ(game.root.read("Game/language.pod"), language);
    EXPECT_EQ(fs::file_size(game.root / "Game/w32ENsnd.pod"), soundSize);
    EXPECT_FALSE(fs::exists(game.root / "Launcher/language.backup"));
    // The sound archive started as W32ENSND.POD and returns spelled w32ENsnd.pod. The list also
    // shows that no lang.pod is left from the swap.
    EXPECT_EQ(gameFiles(game), (std::vector<std::string>{"language.pod", "morva2.exe", "w32ENsnd.pod"}));
}

TEST(ArchiveSwap, BackupTakesOnlyAnArchiveSmallEnoughToBeTheOriginal)
{
    // The limit itself is refused: 1,999,999 bytes pass and 2,000,000 do not.
    const struct {
        std::uintmax_t size;
        bool taken;
    } cases[] = {{1'999'999, true}, {2'000'000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        GameFixture game;
        fs::resize_file(game.root / "Game/language.pod", c.size);
        if (c.taken)
            game.player.expectWarning(backedUp);
        else
            game.player.expectError("Language.pod is too big to be an original language.pod!\r\n"
                                    "Please either rename the files to their original names,\r\n"
                                    "or reinstall Velkaranth 2 from scratch.");
        EXPECT_EQ(Backup(game.state, game.player), c.taken);
        EXPECT_EQ(fs::exists(game.root / "Launcher/language.backup"), c.taken);
    }
}

TEST(ArchiveSwap, NothingIsSwappedWhenTheBackupCannotBeMadeOrTheSwapCannotStart)
{
    const struct {
        const char* fault;
        std::function<void(GameFixture&)> prepare;
        std::string box; // the start of the error shown, "" for one that is raised
    } cases[] = {
        {"no game folder", [](GameFixture& g) { g.state.GameDir.clear(); }, ""},
        {"the launcher's folder cannot be written",
         [](GameFixture& g) { g.state.LauncherDir = g.root.write("a-file", "") + "/Launcher"; },
         "The language backup could not be made, so nothing was swapped.\r\nCannot create file"},
        {"no sound archive for the language code", [](GameFixture& g) { g.state.LanguageCode = "DE"; },
         "The game's archives could not be swapped. Cannot find file"},
        {"a lang.pod in the way", [](GameFixture& g) { g.root.write("Game/lang.pod", "left over"); },
         "The game's archives could not be swapped. Cannot rename file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        GameFixture game;
        c.prepare(game);
        const std::vector<std::string> before = gameFiles(game);
        const std::string language = game.original("language.pod");
        // Starts as true so that the check below passes only if Backup returned false or raised a
        // LauncherError.
        bool swapped = true;
        // Two kinds of failure share the box column: a text starting with "The language backup" is
        // expected as an error box, while the texts about the swap are matched against the what()
        // of a LauncherError. The empty one goes with the warning about the missing game folder.
        const bool boxShown = c.box.starts_with("The language backup");
        try {
            if (game.state.GameDir.empty())
                game.player.expectWarning("Velkaranth 2 dir not set!");
            if (boxShown)
                game.player.expectStartingWith(Player::Kind::Error, c.box);
            swapped = Backup(game.state, game.player);
            // Reached only when Backup returned normally, which is right for the missing folder
            // and for the failed backup; a failed swap has to throw.
            EXPECT_TRUE(c.box.empty() || boxShown) << "no error raised";
        } catch (const LauncherError& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with(c.box)) << error.what();
            swapped = false;
        }
        game.player.verifyDone();
        EXPECT_FALSE(swapped);
        EXPECT_EQ(gameFiles(game), before);
        EXPECT_EQ(game.original("language.pod"), language);
        EXPECT_FALSE(fs::exists(game.root / "Launcher/language.backup"));
    }
}

// With GameDir empty, GameDir / "language.pod" is the bare name language.pod, which the system
// looks up in the current folder. The test moves into a folder with files under both names, so a
// Restore that went on would rename or overwrite them.
TEST(ArchiveSwap, RestoreWithoutAGameFolderTouchesNothing)
{
    GameFixture game;
    game.root.write("Launcher/language.backup", "the backup");
    // Files in the current folder that a swap there would rename.
    game.root.write("Current/language.pod", "not the game's");
    game.root.write("Current/w32ENsnd.pod", "nor this");
    fs::current_path(game.root / "Current");
    game.state.GameDir.clear();
    game.player.expectWarning("Velkaranth 2 dir not set!");
    EXPECT_FALSE(Restore(game.state, game.player));
    EXPECT_EQ(game.root.read("Current/language.pod"), "not the game's");
    EXPECT_EQ(game.root.read("Launcher/language.backup"), "the backup");
}

TEST(ArchiveSwap, ARestoreThatCannotCopyKeepsTheBackupAndTheSwappedState)
{
#ifdef _WIN32
    GTEST_SKIP() << "FIFOs in folders exist on POSIX file systems only";
#else
    GameFixture game;
    game.player.expectWarning(backedUp);
    ASSERT_TRUE(Backup(game.state, game.player));
    const std::string backup = game.root.read("Launcher/language.backup");
    const std::string rebuilt = game.root.read("Game/w32ENsnd.pod");
    // A backup that cannot be read back, as when it is being written by another program.
    fs::rename(game.root / "Launcher/language.backup", game.root / "Launcher/kept");
    // The FIFO takes the backup's name, so the path exists but cannot be read as a file. Opening a
    // FIFO for reading normally waits for a writer, so Restore must refuse it rather than hang.
    ASSERT_EQ(::mkfifo((game.root / "Launcher/language.backup").c_str(), 0644), 0);
    game.player.expectStartingWith(
        Player::Kind::Error, "The original language.pod could not be restored; the language backup is kept.\r\nCannot open file");
    EXPECT_FALSE(Restore(game.state, game.player));
    EXPECT_TRUE(fs::exists(game.root / "Launcher/language.backup"));
    EXPECT_EQ(game.root.read("Game/w32ENsnd.pod"), rebuilt); // still swapped, as the buttons show
    EXPECT_EQ(game.root.read("Launcher/kept"), backup);
#endif
}

TEST(ArchiveSwap, StartUpCheckWarnsOnTheSizeThatDoesNotFitTheState)
{
    const std::string unswapped = "Your dialogue file (w32ENsnd.pod) does NOT \r\nhave the correct size. Please reinstall "
                                  "VK2 if you tried installing \r\nnon-VK2L skins yourself.";
    const std::string swapped = "Your dialogue file (language.pod after the swap) does NOT \r\nhave the correct size. "
                                "Please reinstall VK2 if you tried installing \r\nnon-VK2L skins yourself.";
    // Before the swap (backupEnabled true) the sound slot must have exactly 306,502,071 bytes, so
    // one byte either way warns. After it language.pod is measured and only a larger file warns: a
    // delta of -306,000,000 leaves 502,071 bytes and passes, while +1 does not.
    const struct {
        bool backupEnabled;
        const char* file;
        std::intmax_t delta; // from 306,502,071
        bool warns;
    } cases[] = {
        {true, "W32ENSND.POD", 0, false}, {true, "W32ENSND.POD", -1, true}, {true, "W32ENSND.POD", 1, true},
        {false, "language.pod", 0, false}, {false, "language.pod", -306'000'000, false}, {false, "language.pod", 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.delta));
        GameFixture game;
        fs::resize_file(fs::path(game.root / "Game") / c.file, static_cast<std::uintmax_t>(306'502'071 + c.delta));
        if (c.warns)
            game.player.expectWarning(c.backupEnabled ? unswapped : swapped);
        CheckGameArchives(game.state, c.backupEnabled, game.player);
    }
    GameFixture game;
    game.state.LanguageCode.clear(); // a slot that names no file raises its open error
    EXPECT_THROW(CheckGameArchives(game.state, true, game.player), LauncherError);
    game.state.GameDir.clear(); // and without a game folder nothing is measured
    // LanguageCode is still empty here, so this call would throw like the one above if it reached
    // the measuring.
    CheckGameArchives(game.state, true, game.player);
}

} // namespace
} // namespace vk2l
