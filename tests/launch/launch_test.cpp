#include "game_fixture.h"
#include "launch/archive_swap.h"
#include "launch/conflict_check.h"
#include "launch/game_files.h"
#include "launch/launch_sequence.h"
#include "platform/errors/launcher_error.h"
#include "platform/paths/native_path.h"
#include "platform/fs/target_folder.h"
#include "pod/pod_builder.h"
#include "support/archive_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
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

const std::string backedUp = "Language.pod backup completed.\r\nW32ENSND.POD and LANGUAGE.POD swapped.";

// A mod below the fixture's mod folder with these files (relative paths with backslashes).
ModINFO makeMod(GameFixture& game, const std::string& name, const std::map<std::string, std::string>& files)
{
    ModINFO mod;
    mod.Name = name;
    mod.Folder = game.root / ("Mods/[VK2L]" + name);
    fs::create_directories(mod.Folder);
    for (const auto& [file, contents] : files) {
        mod.Files.emplace_back(file);
        const fs::path native = below(mod.Folder, LauncherPath(file));
        fs::create_directories(native.parent_path());
        test::writeFile(native.string(), contents);
    }
    return mod;
}

// What the launcher has always done, step by step: unpack the language backup into an empty
// scratch folder, copy every ticked mod's files over it, pack the folder.
std::string referenceArchive(GameFixture& game, const std::vector<bool>& ticks)
{
    const fs::path scratch = game.root / "reference/newpod";
    fs::remove_all(scratch.parent_path());
    fs::create_directories(scratch.parent_path());
    TPOD pod;
    EXPECT_TRUE(pod.Open(languageBackupPath(game.state.LauncherDir)));
    pod.ExtractAllTo(scratch);
    pod.Close();
    TargetFolder target(scratch);
    for (std::size_t r = 0; r < game.state.Mods.size(); ++r) {
        if (!ticks[r])
            continue;
        for (const LauncherPath& file : game.state.Mods[r].Files)
            target.copyIn(below(game.state.Mods[r].Folder, file), file);
    }
    BuildPod(scratch, game.root / "reference/out.pod");
    return game.root.read("reference/out.pod");
}

LaunchResult launch(GameFixture& game, const std::vector<bool>& ticks, bool start = false, std::function<bool()> choose = {})
{
    return Launch(game.state, ticks, game.player, {start, std::move(choose)});
}

TEST(Launch, TheArchiveIsWhatUnpackingCopyingAndPackingWouldGive)
{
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
        game.root.write("Launcher/language.backup", test::archiveBytes(backup, ""));
        for (std::size_t m = 0; m < c.mods.size(); ++m)
            game.state.Mods.push_back(makeMod(game, "Mod" + std::to_string(m), c.mods[m]));
        if (const auto clashes = findConflicts(game.state.Mods, c.ticks); !clashes.empty())
            game.player.expect(Player::Kind::Warning, conflictMessage(clashes), Player::Answer::Yes);
        const std::string reference = referenceArchive(game, c.ticks);
        EXPECT_EQ(launch(game, c.ticks), LaunchResult::ArchiveWritten);
        EXPECT_EQ(game.root.read("Game/W32ENSND.POD"), reference);
    }
}

TEST(Launch, TheWholeCycleFromBackupToRestore)
{
    GameFixture game;
    const std::string language = game.original("language.pod");
    const std::string sound = game.soundArchiveIdentity("W32ENSND.POD");
    game.player.expectWarning(backedUp);
    ASSERT_TRUE(Backup(game.state, game.player));
    game.state.Mods.push_back(makeMod(game, "Skin", {{"EN\\text0.dlg", "a new line"}, {"art\\skin.tex", "skin"}}));
    game.state.Mods.push_back(makeMod(game, "Other", {{"ui\\x.tex", "x"}}));

    const std::string reference = referenceArchive(game, {true, true});
    EXPECT_EQ(launch(game, {true, true}, true), LaunchResult::Started);
    EXPECT_EQ(game.root.read("Game/w32ENsnd.pod"), reference);
    EXPECT_EQ(game.runnerRecord(), "argc=1\narg=" + game.root / "Game/morva2.exe" + "\ncwd=" + game.root / "Launcher" + "\n");
    TPOD built;
    ASSERT_TRUE(built.Open(game.root / "Game/w32ENsnd.pod"));
    EXPECT_EQ(built.count, 302u); // the backup's 300 entries and the two new files

    game.player.expectWarning("W32ENsnd.pod and language.pod swapped.\r\nOriginal language.pod restored.");
    ASSERT_TRUE(Restore(game.state, game.player));
    EXPECT_EQ(game.root.read("Game/language.pod"), language);
    EXPECT_EQ(game.soundArchiveIdentity("w32ENsnd.pod"), sound); // the very file the game shipped
}

TEST(Launch, StoppingAtTheConflictQuestionTouchesNothing)
{
    GameFixture game;
    game.player.expectWarning(backedUp);
    ASSERT_TRUE(Backup(game.state, game.player));
    game.state.Mods.push_back(makeMod(game, "Alpha", {{"art\\x.tex", "a"}}));
    game.state.Mods.push_back(makeMod(game, "Beta", {{"ART\\X.TEX", "b"}}));
    const std::string before = game.root.read("Game/w32ENsnd.pod");
    game.player.expect(Player::Kind::Warning,
                       "Conflicts detected between :\r\n- BETA and ALPHA\r\n\r\nDo you want to continue anyway?",
                       Player::Answer::No);
    EXPECT_EQ(launch(game, {true, true}, true), LaunchResult::Stopped);
    EXPECT_EQ(game.root.read("Game/w32ENsnd.pod"), before);
    EXPECT_FALSE(fs::exists(game.root / "runner-record"));
}

TEST(Launch, WithoutAUsableLanguageBackupNothingIsWritten)
{
    const struct {
        const char* fault;
        std::string backup; // "" for none
        std::string error;
    } cases[] = {
        {"no backup", "", "There is no language backup (\"{}/Launcher/language.backup\"), so the game's archive cannot be "
                          "rebuilt.\r\nTo make a new one: press \"Restore\" (when it can be pressed), then \"Backup\"."},
        {"not an archive", "POD2 and then some",
         "The language backup \"{}/Launcher/language.backup\" is not a valid archive: a version-2 POD archive; only "
         "version 3 is read.\r\nTo make a new one: press \"Restore\" (when it can be pressed), then \"Backup\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        GameFixture game;
        if (!c.backup.empty())
            game.root.write("Launcher/language.backup", c.backup);
        const std::string before = game.soundArchiveIdentity("W32ENSND.POD");
        std::string expected = c.error;
        expected = test::nativeSeparators(expected.replace(expected.find("{}"), 2, game.root.path()));
        try {
            launch(game, {}, true);
            ADD_FAILURE() << "launched";
        } catch (const LauncherError& error) {
            EXPECT_EQ(std::string(error.what()), expected);
        }
        EXPECT_EQ(game.soundArchiveIdentity("W32ENSND.POD"), before);
        EXPECT_FALSE(fs::exists(game.root / "runner-record"));
    }
}

TEST(Launch, TheGameFolderIsAskedForAgainUntilItHoldsTheGameOrThePlayerGivesUp)
{
    GameFixture game;
    game.root.write("Launcher/language.backup", game.original("language.pod"));
    fs::remove(game.root / "Game/morva2.exe");
    const std::string missing = "Velkaranth 2 directory not set correctly? \r\nI remember it being : \""
                              + game.root / "Game" + "\"";
    int asked = 0;
    game.player.expectError(missing).expectError(missing);
    EXPECT_EQ(launch(game, {}, true, [&] { return ++asked < 2; }), LaunchResult::ArchiveWritten);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(fs::exists(game.root / "runner-record"));

    // A folder with both programs starts "morva2.exe".
    game.root.write("Game/vk2.exe", "MZ");
    game.started.placeGame(game.root / "Game/morva2.exe");
    EXPECT_EQ(launch(game, {}, true), LaunchResult::Started);
    EXPECT_NE(game.runnerRecord().find("arg=" + game.root / "Game/morva2.exe" + "\n"), std::string::npos);
}

TEST(Launch, ALaunchKilledHalfwayLeavesTheGamesPreviousArchive)
{
#ifdef _WIN32
    GTEST_SKIP() << "POSIX signals";
#else
    GameFixture game;
    game.root.write("Launcher/language.backup", game.original("language.pod"));
    std::map<std::string, std::string> big;
    for (int i = 0; i < 64; ++i)
        big["data\\chunk" + std::to_string(i) + ".bin"] = std::string(2 << 20, static_cast<char>('a' + i % 26));
    game.state.Mods.push_back(makeMod(game, "Big", big));
    const std::string before = game.soundArchiveIdentity("W32ENSND.POD");

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        test::ScriptedPlayer quiet;
        Launch(game.state, {true}, quiet, {false, {}});
        ::_exit(0);
    }
    bool killed = false;
    for (int tries = 0; tries < 200000 && !killed; ++tries) {
        std::error_code gone;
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
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(killed && WIFSIGNALED(status)) << "the launch ended before it could be killed: nothing was tested";
    EXPECT_EQ(game.soundArchiveIdentity("W32ENSND.POD"), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(game.root / "Game"), {}), 4); // language, sound, program, system
#endif
}

} // namespace
} // namespace vk2l
