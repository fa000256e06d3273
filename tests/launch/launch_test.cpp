/*
 * Runs RebuildGameArchive on sample games and judges it by the files it leaves. The rebuilt
 * archive is compared byte for byte with referenceArchive, and elsewhere the archives' identities
 * show that a refused, disturbed or killed launch wrote over nothing. A launch needs a swapped
 * game with its backup, so the tests call backUp first, except in the case about a game not backed
 * up. After that swap W32ENSND.POD is the language archive, the file a launch replaces, and
 * language.pod is the sound archive.
 */
#include "game_fixture.h"
#include "launch/backup_restore.h"
#include "launch/game_files.h"
#include "launch/launch_sequence.h"
#include "platform/errors/launcher_error.h"
#include "platform/paths/native_path.h"
#include "platform/fs/target_folder.h"
#include "pod/pod_builder.h"
#include "support/archive_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#ifndef _WIN32
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace vk2l {
namespace {

namespace fs = std::filesystem;
using test::GameFixture;
using test::makeMod;
using test::referenceArchive;
using test::tickedMods;

// Ticks and state.Mods are matched by position. The launch gets pointers to the fixture's own
// records, so the catalogue must not change while it runs.
GameOutcome rebuild(GameFixture& game, const std::vector<bool>& ticks, Progress& progress = noProgress())
{
    return RebuildGameArchive(game.paths(), tickedMods(game, ticks), progress);
}

TEST(Launch, TheArchiveIsWhatUnpackingCopyingAndPackingWouldGive)
{
    // EN\lang.txt and EN\LANG.TXT are one path in two spellings, and b and B are one folder in two
    // spellings, so the archive matches only if the launch merges, spells and orders them as
    // unpacking and packing would.
    const std::vector<test::ArchiveEntry> backup = {
        {"EN\\lang.txt", "english"},
        {"Art\\Textures\\stone.tex", "backup stone"},
        {"art\\textures\\Wood.tex", "backup wood"},
        {"EN\\LANG.TXT", "english, a later entry of the same path"},
        {"top.txt", "top"},
        {".git\\config", "a hidden folder: the builder never walks it"},
        {"..\\outside.txt", "never unpacked"},
        {"nul.txt", "a device name: never unpacked"},
        {"ui\\empty.dat", ""},
        {"b\\z.txt", "z"},
        {"B\\a.txt", "a"},
    };
    const struct {
        const char* what;
        std::vector<std::map<std::string, std::string>> mods;
        std::vector<bool> ticks;
    } cases[] = {
        {"the backup alone", {}, {}},
        {"a mod file replaces the backup's whatever the case, keeping the backup's spelling",
         {{{"ART\\TEXTURES\\STONE.TEX", "mod stone"}, {"art\\new\\Deep\\new.tex", "new"}, {"Top.TXT", "mod top"}}},
         {true}},
        {"a later mod replaces an earlier one's file",
         {{{"sky\\day.tex", "blue"}, {"sky\\Moon.tex", "moon"}}, {{"SKY\\DAY.TEX", "stars"}}, {{"sky\\day.tex", "grey"}}},
         {true, true, false}},
        {"hidden files count, hidden folders do not", {{{"ui\\.hidden", "h"}, {".secret\\x.tex", "x"}}}, {true}},
        {"unticked mods add nothing", {{{"EN\\lang.txt", "never"}}}, {false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameFixture game;
        game.backUp(test::archiveBytes(backup, ""));
        // The mods keep the order of the table, so ticks[m] belongs to Mods[m]. In the third case
        // the stars of Mod1 replace the blue of Mod0, and the grey of Mod2 stays out because its
        // tick is false.
        for (std::size_t m = 0; m < c.mods.size(); ++m)
            game.state.Mods.push_back(makeMod(game, "Mod" + std::to_string(m), c.mods[m]));
        const std::string reference = referenceArchive(game, c.ticks);
        const GameOutcome outcome = rebuild(game, c.ticks);
        ASSERT_EQ(outcome.result, GameResult::Done) << outcome.reason;
        EXPECT_EQ(outcome.file, fs::path(game.root / "Game/W32ENSND.POD"));
        EXPECT_EQ(game.root.read("Game/W32ENSND.POD"), reference);
    }
}

TEST(Launch, OnlyASwappedGameWithAnIntactBackupIsRebuilt)
{
    const struct {
        const char* fault;
        std::function<void(GameFixture&)> make;
        GameResult result;
    } cases[] = {
        {"not backed up", [](GameFixture&) {}, GameResult::NotSwapped},
        {"no backup",
         [](GameFixture& g) {
             g.backUp();
             fs::remove(g.root / "Launcher/language.backup");
         },
         GameResult::SwappedWithoutBackup},
        {"a backup cut short",
         [](GameFixture& g) {
             g.backUp();
             fs::resize_file(g.root / "Launcher/language.backup", 200);
         },
         GameResult::DamagedBackup},
        {"the originals back, the backup the same as language.pod (dropped first)",
         [](GameFixture& g) {
             // language.pod is again the same as the backup, so dropping the backup loses nothing
             // and the game counts as not swapped.
             g.backUp();
             g.swapByHand();
         },
         GameResult::NotSwapped},
        {"the originals back with a newer language.pod",
         [](GameFixture& g) {
             g.backUp();
             g.swapByHand();
             // Now language.pod and the backup differ, so neither can stand for the other and the
             // launch reports OriginalsBack instead of dropping the backup.
             g.root.write("Game/language.pod", test::archiveBytes({{"EN\\text0.dlg", "an update's text"}}, ""));
         },
         GameResult::OriginalsBack},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        GameFixture game;
        c.make(game);
        // Read after make, so that the identities are those of the files the launch meets.
        const GameReport before = game.read();
        const GameOutcome outcome = rebuild(game, {});
        EXPECT_EQ(outcome.result, c.result);
        // Nothing was written over either archive.
        const GameReport after = game.read();
        EXPECT_EQ(after.language.identity, before.language.identity);
        EXPECT_EQ(after.sound.identity, before.sound.identity);
    }
}

// Swaps the archives back while the launch writes its archive, as a Restore of another launcher
// that does not wait for the lock would.
class RestoreMeanwhile : public Progress {
public:
    explicit RestoreMeanwhile(GameFixture& game) : game_(game) {}
    void stage(const std::string& what, std::uint64_t) override
    {
        // The text must match the stage's name in the launch. If it did not, no swap would happen,
        // the launch would succeed and the test would fail on its result.
        if (what == "Writing the game's archive")
            game_.swapByHand();
    }
    void advance(std::uint64_t) override {}

private:
    GameFixture& game_;
};

TEST(Launch, AWriteNeverLandsOnTheSoundArchive)
{
    GameFixture game;
    // Taken before the Backup, while this name still means the sound archive. The Backup renames
    // that archive to language.pod, and swapByHand gives it its old name back just when the launch
    // is about to write there.
    const std::string sound = game.soundArchiveIdentity("W32ENSND.POD");
    game.backUp();
    RestoreMeanwhile restore(game);
    const GameOutcome outcome = rebuild(game, {}, restore);
    EXPECT_EQ(outcome.result, GameResult::Failed);
    // Failed alone could come from another fault, so the reason is checked as well.
    EXPECT_NE(outcome.reason.find("It is no longer the language archive it was when the launch began"), std::string::npos)
        << outcome.reason;
    EXPECT_EQ(game.soundArchiveIdentity("W32ENSND.POD"), sound); // now under the name the launch wrote to
}

TEST(Launch, ALaunchKilledHalfwayLeavesTheGamesPreviousArchive)
{
#ifdef _WIN32
    GTEST_SKIP() << "POSIX signals";
#else
    GameFixture game;
    game.backUp();
    std::map<std::string, std::string> big;
    // 64 files of 2 MiB each, 128 MiB together, keep the launch busy long enough for the parent to
    // catch it at work.
    for (int i = 0; i < 64; ++i)
        big["data\\chunk" + std::to_string(i) + ".bin"] = std::string(2 << 20, static_cast<char>('a' + i % 26));
    game.state.Mods.push_back(makeMod(game, "Big", big));
    // The game is swapped here, so despite the method's name this is the identity of the language
    // archive.
    const std::string before = game.soundArchiveIdentity("W32ENSND.POD");

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must not return into the test: _exit ends it without running destructors on the
    // fixture whose folder the parent still uses.
    if (child == 0) {
        rebuild(game, {true});
        ::_exit(0);
    }
    bool killed = false;
    for (int tries = 0; tries < 200000 && !killed; ++tries) {
        std::error_code gone;
        // Linux lists a process's open files as links in this folder. If it cannot be opened, the
        // error code makes the range empty and the loop tries again.
        for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(child) + "/fd", gone)) {
            std::error_code unreadable;
            if (fs::read_symlink(fd.path(), unreadable).string().starts_with(game.root / "Game/")) {
                ::kill(child, SIGKILL);
                killed = true;
                break;
            }
        }
    }
    int status = 0;
    // Waiting comes before any look at the files, since only a child that has ended can no longer
    // change them.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // killed says only that the signal was sent; WIFSIGNALED says that the child died of a signal
    // and had not already finished.
    ASSERT_TRUE(killed && WIFSIGNALED(status)) << "the launch ended before it could be killed: nothing was tested";
    EXPECT_EQ(game.soundArchiveIdentity("W32ENSND.POD"), before);
    // A temporary file left under a name of its own would make five.
    EXPECT_EQ(std::distance(fs::directory_iterator(game.root / "Game"), {}), 4); // language, sound, program, system
#endif
}

} // namespace
} // namespace vk2l
