#include "cli_fixture.h"

#include <gtest/gtest.h>

namespace vk2l::test {
namespace {

TEST(Usage, ArgumentsThatCannotBeUsedExitWithTwoAndChangeNothing)
{
    CliFixture launcher;
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"bogus"},
        {"status", "extra"},
        {"mods", "--yes", "--no"},
        {"untagged", "maybe"},
        {"untagged"},
        {"folders"},
        {"select"},
        {"select", "--none", "Blue Skies"},
        {"unselect"},
        {"list"},
        {"list", "save"},
        {"settings"},
        {"settings", "set"},
        {"settings", "set", "gamePIXX"},
        {"settings", "set", "Stereo=1"},
        {"settings", "set", "useagpflag=2"},
        {"settings", "set", "GameBrightness=bright"},
        {"launch", "--no-start", "--", "/bin/true"},
        {"launch", "--bogus"},
        {"launch", "--strict"}, // without --list
        {"install"},
        {"install", "a.zip", "b.7z", "--name", "Both"},
        {"remove"},
        {"show"},
        {"order", "Blue Skies"},
        {"order", "--bottom"},
    };
    for (const std::vector<std::string>& arguments : cases) {
        std::string line;
        for (const std::string& argument : arguments)
            line += argument + " ";
        SCOPED_TRACE(line);
        const Finished run = launcher.cli(arguments);
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(run.err.empty());
    }
    EXPECT_FALSE(std::filesystem::exists(launcher.root / "registry"));
    EXPECT_FALSE(std::filesystem::exists(launcher.launchLog()));
}

TEST(Usage, EveryCommandHasHelp)
{
    CliFixture launcher;
    const std::vector<std::vector<std::string>> commands = {
        {},           {"status"},         {"folders"},        {"untagged"}, {"mods"},    {"select"},
        {"unselect"}, {"list"},           {"list", "save"},   {"list", "load"}, {"settings"}, {"settings", "show"},
        {"settings", "set"}, {"backup"},  {"restore"},        {"conflicts"}, {"launch"},
        {"order"},    {"files"},          {"show"},           {"install"},  {"remove"},
    };
    for (std::vector<std::string> arguments : commands) {
        arguments.push_back("--help");
        const Finished run = launcher.cli(arguments);
        EXPECT_EQ(run.exitCode, 0) << arguments.front();
        EXPECT_NE(run.out.find("Usage:"), std::string::npos) << run.out;
    }
}

} // namespace
} // namespace vk2l::test
