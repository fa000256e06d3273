/*
 * Runs the folders and untagged commands of vk2l-cli and checks the exit code or printed text
 * together with the settings left in the store. Every case builds its own CliFixture, so a setting
 * or folder from one case can't reach the next. Where a test must tell a kept value from a changed
 * one, it stores a known value first, then runs the command, then reads the store back. The mod
 * count in the printed text shows that the list was read again under the new setting.
 */
#include "cli_fixture.h"

#include "launch/launcher_settings.h"
#include "sample_game.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vk2l::test {
namespace {

namespace fs = std::filesystem;

TEST(Folders, TheGameFolderIsStoredOnlyWithTheGamesProgramAndTheCodeOnlyWithASoundArchive)
{
    // The two settings are checked apart because a run can fail and still store one of them:
    // vk2.exe without a sound archive exits with 1, keeps "de" as the code, yet remembers the
    // folder.
    const struct {
        const char* name;
        const char* executable;
        bool soundArchive;
        int exitCode;
        const char* err;
        bool folderStored;
        const char* code; // VK2Language afterwards; "de" was stored before
    } cases[] = {
        {"morva2.exe and W32ENSND.POD", "morva2.exe", true, 0, "", true, "EN"},
        {"vk2.exe alone", "vk2.exe", false, 1, "Could not find any W32??SND.pod!\n<game>\n", true, "de"},
        {"no program", nullptr, true, 1, "Could not find Velkaranth 2 executable!\n<game>\n", false, "de"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CliFixture launcher;
        sample::GameOptions game;
        game.executable = c.executable;
        game.soundArchive = c.soundArchive;
        sample::makeGame(launcher.gameDir(), game);
        launcher.rememberString(setting::VK2Language, "de");

        // The folder is passed with a slash at its end, while the stored value is compared without
        // one, so the command has to drop it.
        const Finished run = launcher.cli({"folders", "--game", launcher.gameDir() + "/"});
        EXPECT_EQ(run.exitCode, c.exitCode);
        // The window's text, then on a line of its own the folder it is about.
        std::string err = c.err;
        // Only the failing cases hold the placeholder, whose six characters give way to the real
        // folder. The successful case expects empty text and skips the replacement.
        if (const std::size_t at = err.find("<game>"); at != std::string::npos)
            err.replace(at, 6, launcher.gameDir());
        EXPECT_EQ(run.err, err);
        EXPECT_EQ(launcher.storedString(setting::VK2InstallDir), c.folderStored ? launcher.gameDir() : "<absent>");
        EXPECT_EQ(launcher.storedString(setting::VK2Language), c.code);
    }
}

TEST(Folders, AMissingFolderIsNotRemembered)
{
    CliFixture launcher;
    const Finished run = launcher.cli({"folders", "--mods", launcher.root / "no such folder"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "There is no folder \"" + (launcher.root / "no such folder") + "\".\n");
    EXPECT_EQ(launcher.storedString(setting::MODDir), "<absent>");
}

TEST(Folders, TheModFolderAppliesTheTagBoxRuleAndRereadsTheList)
{
    const struct {
        const char* name;
        bool modsInGameFolder;
        std::uint32_t simpleDirs; // stored afterwards; 1 before
    } cases[] = {
        {"a folder of its own", false, 1},
        {"the game's folder", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CliFixture launcher;
        launcher.installGame();
        // Starting from 1 makes both outcomes visible: a folder of its own must leave the 1 alone,
        // and the game's folder must turn it into 0.
        launcher.rememberNumber(setting::SimpleDirs, 1);
        const std::string mods = c.modsInGameFolder ? launcher.gameDir() : launcher.modDir();
        // The folder carries the tag, so it counts as a mod whether or not tags are required, and
        // both cases can expect a count of 1.
        fs::create_directories(mods + "/[VK2L]Only Mod/art");
        writeFile(mods + "/[VK2L]Only Mod/art/x.tex", "x");

        const Finished run = launcher.cli({"folders", "--mods", mods});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(launcher.storedString(setting::MODDir), mods);
        EXPECT_EQ(launcher.storedNumber(setting::SimpleDirs), c.simpleDirs);
        // Without tags the game's own folder "system" would be a mod too.
        EXPECT_NE(run.out.find("You have 1 mods in your mod dir.\n"), std::string::npos) << run.out;
    }
}

TEST(Untagged, TheBoxIsStoredAsTheWindowStoresItAndChangesTheList)
{
    const struct {
        const char* state;
        bool sameFolders;
        std::uint32_t stored;
        const char* count;
    } cases[] = {
        {"on", false, 1, "You have 12 mods in your mod dir.\n"},
        {"off", false, 0, "You have 10 mods in your mod dir.\n"},
        {"on", true, 0, "You have 10 mods in your mod dir.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.state) + (c.sameFolders ? ", mods in the game's folder" : ""));
        CliFixture launcher;
        launcher.installSampleMods();
        // The mods stay where they are; the stored game folder is pointed at them instead. That
        // makes the two folders equal without a second set of sample mods.
        launcher.rememberString(setting::VK2InstallDir, c.sameFolders ? launcher.modDir() : launcher.gameDir());
        const Finished run = launcher.cli({"untagged", c.state});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(launcher.storedNumber(setting::SimpleDirs), c.stored);
        EXPECT_NE(run.out.find(c.count), std::string::npos) << run.out;
        // The status command must report the value that was stored, not the one asked for: "on"
        // with equal folders stores 0 and so reports false.
        EXPECT_EQ(CliFixture::json(launcher.cli({"status", "--json"})).at("untagged"), c.stored == 1);
    }
}

} // namespace
} // namespace vk2l::test
