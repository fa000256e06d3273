// The game running from its folder holds its archives open: vk2l-cli refuses before it changes
// anything and says who holds which file and what to do, in its own commands' words.

#include "cli_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <windows.h>

namespace vk2l::test {
namespace {

namespace fs = std::filesystem;

TEST(HeldFile, EachCommandNamesTheFileTheGameHoldsAndChangesNothing)
{
    const struct {
        std::vector<std::string> command;
        const char* held;
        bool backedUp;
        const char* again; // what the player is told to run once the file is free
    } cases[] = {
        {{"backup"}, "language.pod", false, "`vk2l-cli backup`"},
        {{"restore"}, "W32ENSND.POD", true, "`vk2l-cli restore`"},
        {{"launch", "--no-start"}, "W32ENSND.POD", true, "`vk2l-cli launch`"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command.front());
        CliFixture launcher;
        launcher.installGame();
        if (c.backedUp) {
            ASSERT_EQ(launcher.cli({"backup"}).exitCode, 0);
        }
        const fs::path held = fs::path(launcher.gameDir()) / c.held;
        const std::string before = launcher.identity(held.string());
        Finished refused;
        {
            // As the game holds it: reading, and letting others only read.
            const HANDLE game = CreateFileW(held.wstring().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                            FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(game, INVALID_HANDLE_VALUE);
            refused = launcher.cli(c.command);
            CloseHandle(game);
        }
        EXPECT_EQ(refused.exitCode, 1);
        // The holder by its name where the Restart Manager can tell, else the general words.
        const std::string told = " is using \"" + held.string() + "\": close it, then run " + c.again + ".";
        EXPECT_NE(refused.err.find(told), std::string::npos) << refused.err;
        EXPECT_NE(refused.err.find("Nothing was changed."), std::string::npos) << refused.err;
        EXPECT_EQ(launcher.identity(held.string()), before);
        for (const auto& entry : fs::directory_iterator(launcher.gameDir())) {
            const std::string name = entry.path().filename().string();
            EXPECT_FALSE(name.starts_with(".") || name.starts_with("rf")) << "left in the game folder: " << name;
        }
    }
}

} // namespace
} // namespace vk2l::test
