// A launch while the game holds its archive open (on Windows): refused when the game shares
// nothing, done when it lets others delete the file; either way the game folder holds nothing
// afterwards that it did not hold before, neither a temporary of the launcher nor the file that
// the system's replace makes for itself ("rf1234.tmp" under Wine).

#include "cli_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#ifdef _WIN32
#include <windows.h>
#endif

namespace vk2l::test {
namespace {

namespace fs = std::filesystem;

[[maybe_unused]] std::set<std::string> namesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(HeldGameArchive, ALaunchWhileTheGameHoldsItsArchiveLeavesNothingBehind)
{
#ifndef _WIN32
    GTEST_SKIP() << "a file that a program holds without sharing is a Windows matter (POSIX has no such hold)";
#else
    const struct {
        const char* game;
        DWORD sharing;
        bool launched;
    } cases[] = {
        {"the game holds its archive without sharing it", 0, false},
        // The launch reads the archive, and the replace is refused: under Wine the system's replace
        // made "rf1234.tmp" here and left it.
        {"the game reads its archive, letting others only read it", FILE_SHARE_READ, false},
        {"the game reads its archive, letting others delete it", FILE_SHARE_READ | FILE_SHARE_DELETE, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        CliFixture launcher;
        launcher.installGame();
        launcher.makeMod("Skin", {{"art/skin.tex", "a skin"}});
        ASSERT_EQ(launcher.cli({"backup"}).exitCode, 0);
        const Finished first = launcher.cli({"launch", "--yes", "--no-start"});
        ASSERT_EQ(first.exitCode, 0) << first.err;
        const std::string archive = launcher.gameArchive();
        const std::string before = readFile(archive);
        const std::set<std::string> names = namesIn(launcher.gameDir());
        ASSERT_EQ(launcher.cli({"select", "Skin"}).exitCode, 0); // so that the launch writes a new archive

        const HANDLE game = CreateFileW(fs::path(archive).c_str(), GENERIC_READ, c.sharing, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(game, INVALID_HANDLE_VALUE);
        const Finished launch = launcher.cli({"launch", "--yes", "--no-start"});
        CloseHandle(game);

        EXPECT_EQ(launch.exitCode, c.launched ? 0 : 1) << launch.out << launch.err;
        EXPECT_EQ(readFile(archive) == before, !c.launched);
        EXPECT_EQ(namesIn(launcher.gameDir()), names) << "the launch left something in the game folder";
        const Finished doctor = launcher.cli({"doctor"});
        EXPECT_EQ(doctor.exitCode, 0) << doctor.out;
    }
#endif
}

} // namespace
} // namespace vk2l::test
