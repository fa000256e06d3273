// The launcher as a player installs it: cmake --install of this build into a temporary prefix,
// and the installed programs run from there with a home of the test's own. An installed launcher
// cannot keep its language backup beside its program (a system folder, for everyone), so it keeps
// it in the per-user data folder and finds its manual below share/; a launcher run from its build
// keeps both beside itself. Both front ends take these folders from launcherFolders(); vk2l-cli
// status --json reports them.
#include "installed_launcher.h"
#include "sample_game.h"

#include <filesystem>

namespace vk2l::test {
namespace {

namespace fs = std::filesystem;

TEST_F(InstalledLauncher, PutsEachFileWhereItsUsersLookForIt)
{
    ASSERT_NO_FATAL_FAILURE(install());
    // Exactly these: the launcher finds its manual below share/vk2l (never bin/Manual), desktops,
    // man and the shell find theirs below share/, and nothing of the build's own (tests, the demo)
    // comes along.
    EXPECT_EQ(filesBelow(prefix), installedFiles);
    for (const char* program : {"vk2l", "vk2l-cli", "vk2l-pod"}) {
        const fs::perms permissions = fs::status(prefix + "/bin/" + program).permissions();
        EXPECT_NE(permissions & fs::perms::others_exec, fs::perms::none) << program << " cannot be run by everyone";
    }
    if (fs::exists(installedManual)) { // a missing one fails the list above
        EXPECT_TRUE(readFile(installedManual) == readFile(VK2L_SOURCE_DIR "/Manual/manual.html"))
            << "the installed manual is not the project's";
    }

    // The entry passes the desktops' own check, starts the installed window and shows the
    // installed icon.
    const std::string entry = prefix + "/share/applications/vk2l.desktop";
    const ProgramRun validate = run({"/usr/bin/desktop-file-validate", entry});
    EXPECT_EQ(validate.status, 0) << "desktop-file-validate (scripts/setup installs it): " << validate.out << validate.err;
    EXPECT_EQ(validate.out + validate.err, "");
    const std::string text = readFile(entry);
    EXPECT_EQ(desktopValue(text, "Exec"), "vk2l %f");
    EXPECT_TRUE(fs::exists(prefix + "/share/icons/hicolor/scalable/apps/" + desktopValue(text, "Icon") + ".svg"))
        << "Icon=" << desktopValue(text, "Icon");
}

TEST_F(InstalledLauncher, KeepsItsFilesInTheUserDataFolderAndFindsItsManual)
{
    ASSERT_NO_FATAL_FAILURE(install());
    const struct {
        const char* what;
        std::string xdgDataHome;
        std::string launcherDir;
    } cases[] = {
        {"XDG_DATA_HOME set", root / "data", root / "data/vk2l"},
        {"XDG_DATA_HOME unset: its default below HOME", "", root / "home/.local/share/vk2l"},
        {"a relative XDG_DATA_HOME is ignored", "relative", root / "home/.local/share/vk2l"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedEnvironment dataHome("XDG_DATA_HOME", c.xdgDataHome);
        const nlohmann::json reported = status(installedCli, root.path());
        EXPECT_EQ(reported.value("launcherDir", ""), c.launcherDir);
        EXPECT_TRUE(fs::is_directory(c.launcherDir));
        EXPECT_EQ(reported.value("manual", ""), installedManual);
    }
    EXPECT_FALSE(fs::exists(root / "relative"));

    // The backup, the file that matters most, lands there: not beside the installed program,
    // though the test (as root, maybe) could write to that folder.
    sample::makeGame(root / "Game");
    const std::string original = readFile(root / "Game/language.pod");
    const ProgramRun folders = run({installedCli, "folders", "--game", root / "Game"});
    ASSERT_EQ(folders.status, 0) << folders.err;
    const ProgramRun backup = run({installedCli, "backup"});
    ASSERT_EQ(backup.status, 0) << backup.err;
    EXPECT_EQ(readFile(root / "data/vk2l/language.backup"), original);
    EXPECT_TRUE(status(installedCli).value("swapped", false));
    EXPECT_EQ(filesBelow(prefix + "/bin"), (std::set<std::string>{"vk2l", "vk2l-cli", "vk2l-pod"}));
}

TEST_F(InstalledLauncher, RunFromTheBuildKeepsEverythingBesideTheProgram)
{
    const nlohmann::json reported = status(VK2L_BUILT_CLI);
    EXPECT_EQ(reported.value("launcherDir", ""), builtBin.string());
    EXPECT_EQ(reported.value("manual", ""), (builtBin / "Manual/manual.html").string());
    EXPECT_TRUE(fs::exists(builtBin / "Manual/manual.html"));
    EXPECT_FALSE(fs::exists(root / "data/vk2l")) << "the per-user data folder is not for a build's launcher";
}

} // namespace
} // namespace vk2l::test
