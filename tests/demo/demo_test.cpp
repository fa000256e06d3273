// The demo as scripts/run --demo makes it: vk2l-demo run as a program, then the launcher's moves
// (Backup, two clashing mods, Launch!) made on it by a copy of vk2l-cli in the demo's Launcher
// folder, with the demo's settings store and game runner, as the window would make them.
#include "support/run_program.h"
#include "support/settings_store.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace vk2l::test {
namespace {

namespace fs = std::filesystem;

// The lines of text after the first line that starts with marker.
std::vector<std::string> linesAfter(const std::string& text, const std::string& marker)
{
    std::istringstream lines(text);
    std::vector<std::string> after;
    bool found = false;
    for (std::string line; std::getline(lines, line);) {
        if (found)
            after.push_back(line);
        else
            found = line.rfind(marker, 0) == 0;
    }
    return after;
}

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class Demo : public ::testing::Test {
protected:
    ProgramRun run(const std::vector<std::string>& arguments) const
    {
        return runProgram(arguments, root.makeFolder("run"));
    }

    TempFolder root;
    // A user of the test's own, so that nothing the demo does could reach a real one.
    ScopedPlayerFolders player{root, "Software\\Somebody\\Else"};
};

TEST_F(Demo, OpensOnAWorkingLauncherWhoseLaunchTheRunnerRecords)
{
    const std::string demo = root / "demo";
    const ProgramRun made = run({VK2L_DEMO_PATH, "--launcher", VK2L_CLI_PATH, demo});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.out, demo + "\n");
    const fs::path builtBin = fs::path(VK2L_CLI_PATH).parent_path();
    ASSERT_FALSE(fs::exists(builtBin / "language.backup")) << "left over by something else: the test cannot tell";

    // The environment scripts/run --demo starts the launcher with.
    ScopedEnvironment demoRegistry("VK2L_REGISTRY_DIR", demo + "/registry");
    ScopedEnvironment demoKey("VK2L_REGISTRY_KEY", "");
    ScopedEnvironment demoRunner("VK2L_GAME_RUNNER", demo + "/run-game");
    const std::string cli = demo + "/Launcher/vk2l-cli";

    // Both folders and the language code are there before the player does anything.
    const ProgramRun status = run({cli, "status", "--json"});
    ASSERT_EQ(status.status, 0) << status.err;
    const nlohmann::json stored = nlohmann::json::parse(status.out);
    EXPECT_EQ(stored.value("gameDir", ""), demo + "/Velkaranth 2");
    EXPECT_EQ(stored.value("modDir", ""), demo + "/Mods");
    EXPECT_EQ(stored.value("languageCode", ""), "EN");
    EXPECT_EQ(stored.value("launcherDir", ""), demo + "/Launcher");
    EXPECT_EQ(stored.value("manual", ""), demo + "/Launcher/Manual/manual.html");
    EXPECT_TRUE(fs::exists(demo + "/Launcher/Manual/manual.html"));

    // Backup, the two mods that replace the day sky, Launch!: the runner is the one the launcher
    // starts, here in vk2l-cli's own process so that its record is complete when it returns.
    for (const std::vector<std::string>& step : {std::vector<std::string>{cli, "backup"},
                                                 std::vector<std::string>{cli, "select", "Blue Skies", "Night Sky"}}) {
        const ProgramRun done = run(step);
        ASSERT_EQ(done.status, 0) << step[1] << ": " << done.out << done.err;
    }
    EXPECT_TRUE(fs::exists(demo + "/Launcher/language.backup"));
    const std::string game = demo + "/Velkaranth 2/morva2.exe";
    const ProgramRun launched = run({cli, "launch", "--yes", "--", demo + "/run-game", game});
    ASSERT_EQ(launched.status, 0) << launched.out << launched.err;

    // The runner found the rebuilt archive under the name the swap gave it, and listed the game's
    // 300 entries and the three sky files the two mods bring.
    const std::string record = readFile(demo + "/runner-record.txt");
    EXPECT_NE(record.find("Asked to start: " + game + "\n"), std::string::npos) << record;
    const std::vector<std::string> entries = linesAfter(record, "The game's archive ");
    EXPECT_EQ(entries.size(), 303u) << record;
    for (const char* file : {"EN\\text0.dlg", "art\\sky\\day.tex", "art\\sky\\dusk.tex", "art\\sky\\moon.tex"}) {
        EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [&](const std::string& line) { return endsWith(line, file); }), 1)
            << file << " in\n" << record;
    }

    // The player is told where to look, and the demo kept its backup to itself.
    EXPECT_NE(readFile(demo + "/Mods/[VK2L]Demo notes/readme.txt").find(demo + "/runner-record.txt"), std::string::npos);
    EXPECT_FALSE(fs::exists(builtBin / "language.backup"));
    EXPECT_FALSE(fs::exists(root / "registry")) << "the demo wrote to the store it was not given";
    EXPECT_FALSE(fs::exists(root / "data/vk2l"));
}

TEST_F(Demo, NeverFillsAFolderThatHoldsSomething)
{
    const std::string game = root / "My Game";
    root.write("My Game/morva2.exe", "the player's own");
    const ProgramRun made = run({VK2L_DEMO_PATH, game});
    EXPECT_EQ(made.status, 1);
    EXPECT_NE(made.err.find("is not empty"), std::string::npos) << made.err;
    EXPECT_EQ(made.out, "");
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::recursive_directory_iterator(game))
        ++files;
    EXPECT_EQ(files, 1u);
    EXPECT_EQ(readFile(game + "/morva2.exe"), "the player's own");
    EXPECT_FALSE(fs::exists(root / "registry"));
}

} // namespace
} // namespace vk2l::test
