/*
 * Starts games through shellOpen and checks what the started program receives and how failures are
 * reported. One test puts a recording program in the game's place and reads back its arguments and
 * working folder. Off Windows the game is handed to a runner named by an environment variable,
 * which the other tests set to provoke or avoid an error.
 */
#include "platform/errors/launcher_error.h"
#include "platform/process/shell_start.h"
#include "support/recorded_start.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vk2l {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

TEST(ShellStart, TheGameStartsAsOneArgumentInTheWorkingFolder)
{
    TempFolder folder;
    test::RecordedStart started(folder);
    // A name that a shell would split and expand: it must reach the runner untouched.
#ifdef _WIN32
    const std::string game = folder / "Game Dir/$(pwned); x.exe";
#else
    // If a shell ever read this name, it would run touch and leave a file "pwned" in the working
    // folder. The last check of the test looks for that file.
    const std::string game = folder / "Game Dir/$(touch pwned); x.exe";
#endif
    fs::create_directories(fs::path(game).parent_path());
    started.placeGame(game);
    folder.makeFolder("Launcher");

    shellOpen(game, folder / "Launcher");

    // An argument count of 1 shows that the spaces and the semicolon did not split the path.
    EXPECT_EQ(started.record(), "argc=1\narg=" + game + "\ncwd=" + (folder / "Launcher") + "\n");
    EXPECT_FALSE(fs::exists(folder / "Launcher/pwned"));
}

TEST(ShellStart, AStartThatFailsIsReported)
{
    TempFolder folder;
    const std::string game = folder.write("vk2.exe", "not a program");
#ifdef _WIN32
    try {
        shellOpen(game, folder.path());
        FAIL() << "a file that is no program was started";
    } catch (const LauncherError& error) {
        const std::string start = "Cannot start \"" + game + "\". ";
        // Only the beginning is compared, because the reason after it is worded by Windows.
        EXPECT_TRUE(std::string(error.what()).starts_with(start)) << error.what();
    }
#else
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
    // The program "true" ignores its arguments and succeeds, so vk2.exe need not be a real
    // program. That leaves the missing working folder as the only cause of the first result below.
    test::ScopedEnvironment useTrue("VK2L_GAME_RUNNER", "true");
    EXPECT_THROW(shellOpen(game, folder / "missing-folder"), LauncherError);
    EXPECT_NO_THROW(shellOpen(game, folder.path()));
#endif
}

TEST(ShellStart, WineIsTheDefaultRunner)
{
#ifdef _WIN32
    EXPECT_EQ(gameRunner(), ""); // the shell starts the game itself
#else
    test::ScopedEnvironment unset("VK2L_GAME_RUNNER", "");
    EXPECT_EQ(gameRunner(), "wine");
#endif
}

} // namespace
} // namespace vk2l
