// The scan and the launch started from a current folder that no longer exists: any use of it
// would fail, so they pass only when every folder they use is one they were given.

#include "cli_fixture.h"

#include "launch/launcher_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace vk2l::test {
namespace {

namespace fs = std::filesystem;

// vk2l-cli run by a shell that makes a folder, goes into it, removes it, then becomes vk2l-cli.
Finished fromAGoneFolder(const CliFixture& launcher, const std::vector<std::string>& arguments)
{
    std::vector<std::string> argv{"/bin/sh", "-c", "mkdir \"$0\" && cd \"$0\" && rmdir \"$PWD\" && exec \"$@\"",
                                  launcher.root / "gone"};
    for (const std::string& word : launcher.cliCommand(arguments))
        argv.push_back(word);
    return runProgram(argv);
}

TEST(NoCurrentFolder, TheScanAndTheLaunchUseOnlyTheFoldersTheyAreGiven)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows removes no folder that is a program's current folder: the fault cannot happen there";
#endif
    CliFixture launcher;
    launcher.installGame();
    launcher.installSampleMods();
    launcher.rememberString(setting::Selectedmods, "Skin Pack Archive\rCrimson Armour\r");
    ASSERT_EQ(fromAGoneFolder(launcher, {"backup"}).exitCode, 0);

    // The archive mod is unpacked into its own folder, and its world folder removed.
    const Finished mods = fromAGoneFolder(launcher, {"mods", "--yes"});
    ASSERT_EQ(mods.exitCode, 0) << mods.err;
    const std::string pack = launcher.modDir() + "/[VK2L]Skin Pack Archive";
    EXPECT_FALSE(fs::exists(pack + "/skinpack.pod"));
    EXPECT_EQ(readFile(pack + "/art/textures/cloak.tex"), "patterned cloak");
    EXPECT_FALSE(fs::exists(pack + "/world"));

    const Finished launch = fromAGoneFolder(launcher, {"launch", "--yes", "--no-start"});
    ASSERT_EQ(launch.exitCode, 0) << launch.err;
    std::map<std::string, std::string> entries;
    for (auto& [name, contents] : CliFixture::archiveEntries(launcher.gameArchive()))
        entries[name] = contents;
    EXPECT_EQ(entries.at("art\\textures\\cloak.tex"), "patterned cloak");
    EXPECT_EQ(entries.at("art\\textures\\guard_armour.tex"), "crimson armour");
}

} // namespace
} // namespace vk2l::test
