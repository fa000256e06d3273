#include "platform/launcher_error.h"
#include "platform/shell_start.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sys/stat.h>
#include <thread>

namespace vk2l {
namespace {

using test::TempFolder;

// Waits for the detached runner to write its record.
std::string awaitFile(const std::string& path)
{
    for (int i = 0; i < 500 && !std::filesystem::exists(path + ".done"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return test::readFile(path);
}

TEST(ShellStart, RunnerGetsTheProgramAsOneArgumentInTheWorkingFolder)
{
    TempFolder folder;
    const std::string record = folder / "record";
    const std::string runner = folder.write("fake-wine",
        "#!/bin/sh\n"
        "{ echo \"argc=$#\"; for a in \"$@\"; do echo \"arg=$a\"; done; echo \"cwd=$(pwd)\"; } > '" + record + "'\n"
        "touch '" + record + ".done'\n");
    ::chmod(runner.c_str(), 0755);
    // A name that a shell would split and expand: it must reach the runner untouched.
    const std::string game = folder.write("Game Dir/$(touch pwned); x.exe", "MZ");
    folder.makeFolder("Launcher");

    test::ScopedEnvironment useRunner("VK2L_GAME_RUNNER", runner);
    EXPECT_EQ(gameRunner(), runner);
    shellOpen(std::filesystem::path(folder.path()) / "game dir" / "$(touch pwned); X.EXE", folder / "Launcher");

    EXPECT_EQ(awaitFile(record), "argc=1\narg=" + game + "\ncwd=" + (folder / "Launcher") + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "Launcher/pwned"));
}

TEST(ShellStart, FailedStartIsReported)
{
    TempFolder folder;
    const std::string game = folder.write("vk2.exe", "MZ");
    {
        test::ScopedEnvironment missing("VK2L_GAME_RUNNER", "vk2l-no-such-runner");
        try {
            shellOpen(game, folder.path());
            FAIL() << "no error for a missing runner";
        } catch (const LauncherError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Cannot start \"" + game + "\" with \"vk2l-no-such-runner\". No such file or directory");
        }
    }
    test::ScopedEnvironment useTrue("VK2L_GAME_RUNNER", "true");
    EXPECT_THROW(shellOpen(game, folder / "missing-folder"), LauncherError);
    EXPECT_NO_THROW(shellOpen(game, folder.path()));
}

TEST(ShellStart, WineIsTheDefaultRunner)
{
    test::ScopedEnvironment unset("VK2L_GAME_RUNNER", "");
    EXPECT_EQ(gameRunner(), "wine");
}

} // namespace
} // namespace vk2l
