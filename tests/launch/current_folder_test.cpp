// The scan, the archive's rebuild and Backup run in a process whose current folder is gone:
// each must work from the folders it is given alone, and leave the current folder as it was.

#include "game_fixture.h"
#include "launch/backup_restore.h"
#include "launch/launch_sequence.h"
#include "mods/mod_scan.h"
#include "support/archive_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>

#ifndef _WIN32
#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace vk2l {
namespace {

namespace fs = std::filesystem;

#ifndef _WIN32
// A player who answers No to the skin-mod questions.
class KeepingPlayer : public Player {
public:
    Answer showMessage(Kind, const std::string&, Buttons buttons) override { return buttons == Buttons::Ok ? Answer::Ok : Answer::No; }
    std::optional<fs::path> chooseFolder(const std::string&, const fs::path&) override { return std::nullopt; }
    std::optional<fs::path> chooseFile(const std::string&, const std::string&, FileDialog) override { return std::nullopt; }
};

// What the child finds wrong, as its exit code.
int runWithoutACurrentFolder(test::GameFixture& game)
{
    const fs::path gone = game.root / "gone";
    fs::create_directory(gone);
    if (::chdir(gone.c_str()) != 0 || ::rmdir(gone.c_str()) != 0)
        return 10;
    KeepingPlayer player;
    std::unique_ptr<TPOD> pod;
    ScanMods({game.state.ModDir, false, true, {}, nullptr}, game.state.Mods, pod, player);
    if (game.state.Mods.size() != 1 || !fs::exists(game.root / "Mods/[VK2L]Packed/world/banner.tex"))
        return 11;
    if (Backup(game.paths()).result != GameResult::Done)
        return 12;
    const ModINFO* mod = &game.state.Mods[0];
    if (RebuildGameArchive(game.paths(), {mod}, noProgress()).result != GameResult::Done)
        return 13;
    char buffer[4096];
    // Still the folder that is gone: nothing went into another one.
    if (::getcwd(buffer, sizeof buffer) != nullptr || errno != ENOENT)
        return 14;
    return 0;
}
#endif

TEST(NoCurrentFolder, TheScanBackupAndRebuildNeitherUseNorChangeIt)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows cannot remove a process's current folder";
#else
    test::GameFixture game;
    game.root.write("Mods/[VK2L]Packed/packed.pod",
                    test::archiveBytes({{"world\\banner.tex", "banner"}, {"art\\cloak.tex", "cloak"}}, ""));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(runWithoutACurrentFolder(game));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no folder to remove; 11: the scan; 12: Backup; 13: the rebuild; "
                                         "14: the current folder changed";
#endif
}

} // namespace
} // namespace vk2l
