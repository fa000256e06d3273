// vk2l-cli install and remove on real downloaded archives: each kind becomes one mod folder, a
// name in the way needs --replace, a replace that fails keeps the old mod, and remove asks.
#include "cli_fixture.h"
#include "support/run_program.h"

#include "../mods/made_archive.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vk2l::test {
namespace {

namespace fs = std::filesystem;

// The folders and files below folder, relative to it with "/" between names, sorted.
std::vector<std::string> treeBelow(const fs::path& folder)
{
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        found.push_back(entry.path().lexically_relative(folder).generic_string());
    std::sort(found.begin(), found.end());
    return found;
}

// The game backed up (its language archive's top names tell a wrapper folder from its own) and
// an empty mod folder.
class InstallTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: the game must exist before the backup can run, and the backup must
        // succeed before an install can compare an archive's top folder with the game's own names.
        launcher.installGame();
        launcher.root.makeFolder("Mods");
        launcher.rememberString("MODDir", launcher.modDir());
        ASSERT_EQ(launcher.cli({"backup"}).exitCode, 0);
    }

    // Makes an archive in the Downloads folder and returns its full path. The name matters to the
    // tests, since a mod takes its name from the file unless the archive or --name gives another.
    std::string archive(const std::string& name, MadeFormat format, const std::vector<MadeEntry>& entries) const
    {
        const std::string file = launcher.root / ("Downloads/" + name);
        fs::create_directories(fs::path(file).parent_path());
        makeArchive(file, format, entries);
        return file;
    }

    // A mod's folder as the launcher's messages spell it (the system's separators).
    std::string modFolder(const std::string& name) const { return launcher.root / ("Mods/[VK2L]" + name); }

    CliFixture launcher;
};

TEST_F(InstallTest, AZipWithAWrapperA7zAndATarXzBecomeModsOfTheList)
{
    const std::string zip = archive("blue-skies-1.2.zip", MadeFormat::ZipDeflated,
                                    files({{"Blue Skies 1.2/art/sky.tex", "blue"}, {"Blue Skies 1.2/readme.txt", "Blue"}}));
    const std::string sevenZip = archive("Armour.7z", MadeFormat::SevenZip,
                                         files({{"EN/text0.dlg", "armour"}, {"art/armour.tex", "steel"}}));
    const std::string tarXz = archive("stars.tar.xz", MadeFormat::TarXz, files({{"[VK2L]Night Sky/art/sky.tex", "stars"}}));

    const Finished run = launcher.cli({"install", zip, sevenZip, tarXz});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The wrapper holds the mod's readme: it goes, and names the mod.
    EXPECT_EQ(run.out, "Installed the mod \"Blue Skies 1.2\" in \"" + modFolder("Blue Skies 1.2") + "\". Files "
                       "that replace one of the game's: 0 of 2. Top folders: \"art\". The archive's top folder \"Blue "
                       "Skies 1.2\" was dropped as a wrapper.\n"
                       "Installed the mod \"Armour\" in \"" + modFolder("Armour") + "\". Files that replace "
                       "one of the game's: 1 of 2. Top folders: \"EN\", \"art\".\n"
                       "Installed the mod \"Night Sky\" in \"" + modFolder("Night Sky") + "\". Files that "
                       "replace one of the game's: 0 of 1. Top folders: \"art\". The archive's top folder \"[VK2L]Night "
                       "Sky\" was dropped as a wrapper.\n");
    EXPECT_EQ(treeBelow(launcher.modDir()),
              (std::vector<std::string>{"[VK2L]Armour", "[VK2L]Armour/EN", "[VK2L]Armour/EN/text0.dlg", "[VK2L]Armour/art",
                                        "[VK2L]Armour/art/armour.tex", "[VK2L]Blue Skies 1.2", "[VK2L]Blue Skies 1.2/art",
                                        "[VK2L]Blue Skies 1.2/art/sky.tex", "[VK2L]Blue Skies 1.2/readme.txt",
                                        "[VK2L]Night Sky", "[VK2L]Night Sky/art", "[VK2L]Night Sky/art/sky.tex"}));
    EXPECT_EQ(readFile(launcher.modDir() + "/[VK2L]Night Sky/art/sky.tex"), "stars");

    const Finished named = launcher.cli({"install", zip, "--name", "Blue Skies"});
    ASSERT_EQ(named.exitCode, 0) << named.err;
    EXPECT_EQ(readFile(launcher.modDir() + "/[VK2L]Blue Skies/art/sky.tex"), "blue");
}

TEST_F(InstallTest, ANameInTheWayNeedsReplaceAndAFailedReplaceKeepsTheOldMod)
{
    const std::string first = archive("Sky.zip", MadeFormat::ZipStored, files({{"EN/sky.tex", "first"}}));
    ASSERT_EQ(launcher.cli({"install", first}).exitCode, 0);
    // Its one top folder is one the game's archive has too: kept, not taken for a wrapper.
    const std::string sky = launcher.modDir() + "/[VK2L]Sky/EN/sky.tex";

    const std::string second = archive("Sky.tar.gz", MadeFormat::TarGz, files({{"EN/sky.tex", "second"}}));
    const Finished stopped = launcher.cli({"install", second});
    EXPECT_EQ(stopped.exitCode, 1);
    EXPECT_EQ(stopped.err, "A mod named \"Sky\" is there already: \"" + modFolder("Sky")
                               + "\". Nothing was installed. Install it with --replace to replace that mod.\n");
    EXPECT_EQ(readFile(sky), "first");

    // The new mod never completes: the old one stays as it was, and nothing else is left.
    std::vector<MadeEntry> hostile = files({{"EN/sky.tex", "hostile"}});
    hostile.push_back({"../../escaped.txt", "out"});
    const std::string bad = archive("Sky.7z", MadeFormat::SevenZip, hostile);
    const Finished refused = launcher.cli({"install", bad, "--replace"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("its entry \"../../escaped.txt\" is a name that climbs out of its folder"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(readFile(sky), "first");
    EXPECT_EQ(treeBelow(launcher.modDir()), (std::vector<std::string>{"[VK2L]Sky", "[VK2L]Sky/EN", "[VK2L]Sky/EN/sky.tex"}));
    EXPECT_FALSE(fs::exists(launcher.root / "escaped.txt"));

    const Finished replaced = launcher.cli({"install", second, "--replace"});
    ASSERT_EQ(replaced.exitCode, 0) << replaced.err;
    EXPECT_EQ(replaced.out, "Replaced the mod \"Sky\" in \"" + modFolder("Sky") + "\". Files that replace "
                            "one of the game's: 0 of 1. Top folders: \"EN\".\n");
    EXPECT_EQ(readFile(sky), "second");
    EXPECT_EQ(treeBelow(launcher.modDir()), (std::vector<std::string>{"[VK2L]Sky", "[VK2L]Sky/EN", "[VK2L]Sky/EN/sky.tex"}));
}

TEST_F(InstallTest, RemoveAsksAndWithoutAnAnswerRemovesNothing)
{
    launcher.makeMod("Sky", {{"art/sky.tex", "sky"}});
    launcher.makeMod("Stars", {{"art/stars.tex", "stars"}});
    const Finished unasked = launcher.cli({"remove", "Sky"});
    EXPECT_EQ(unasked.exitCode, 1);
    EXPECT_EQ(unasked.err, "Removing a mod asks first: run on a terminal, or answer with --yes. Nothing was removed.\n");
    EXPECT_TRUE(fs::exists(launcher.modDir() + "/[VK2L]Sky/art/sky.tex"));
    EXPECT_EQ(launcher.cli({"remove", "Moon", "--yes"}).exitCode, 1);

    const Finished removed = launcher.cli({"remove", "Sky", "--yes"});
    ASSERT_EQ(removed.exitCode, 0) << removed.err;
    const std::string folder = modFolder("Sky");
    EXPECT_EQ(removed.out, "Remove the mod \"Sky\"? Its folder \"" + folder + "\" goes to the trash.\n"
                           "[y/N] y\nRemoved the mod \"Sky\" (\"" + folder + "\"): its folder is in the trash.\n");
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(launcher.cli({"order"}).out, "Stars\n");
}

// Each command leaves its line in the log the windows write too, after the lines before it.
TEST_F(InstallTest, InstallRemoveRestoreAndARefusedRestoreWriteTheirLinesToTheActivityLog)
{
    const std::string zip = archive("Sky.zip", MadeFormat::ZipDeflated, files({{"art/sky.tex", "sky"}}));
    ASSERT_EQ(launcher.cli({"install", zip}).exitCode, 0);
    ASSERT_EQ(launcher.cli({"remove", "Sky", "--yes"}).exitCode, 0);
    ASSERT_EQ(launcher.cli({"restore"}).exitCode, 0);
    EXPECT_EQ(launcher.cli({"restore"}).exitCode, 1); // nothing left to restore

    std::vector<std::string> logged;
    for (const std::string& line : outputLines(readFile(launcher.launchLog())))
        logged.push_back(line.substr(26)); // after "2027-01-02 20:42:51 +0100 "
    ASSERT_EQ(logged.size(), 5u) << readFile(launcher.launchLog());
    EXPECT_EQ(logged[0].rfind("Backup made: language.pod kept as ", 0), 0u) << logged[0]; // SetUp's
    EXPECT_EQ(logged[1].rfind("Installed the mod \"Sky\" in \"" + modFolder("Sky") + "\".", 0), 0u) << logged[1];
    EXPECT_EQ(logged[2].rfind("Removed the mod \"Sky\" (\"" + modFolder("Sky") + "\")", 0), 0u) << logged[2];
    EXPECT_EQ(logged[3].rfind("Restored: ", 0), 0u) << logged[3];
    EXPECT_EQ(logged[4].rfind("Restore not done: ", 0), 0u) << logged[4];
    EXPECT_EQ(logged[4].find('\n'), std::string::npos);
}

TEST_F(InstallTest, RemoveMovesTheFolderToTheTrashAndTheModLeavesTheSelectionAndTheOrder)
{
    // Under Wine the Recycle Bin is the freedesktop trash, which the fixture gives a folder of the
    // test's own.
    const std::string trash = launcher.trash();
    if (trash.empty())
        GTEST_SKIP() << "the Recycle Bin of Windows itself is the user's own, which a test must not fill";
    launcher.makeMod("Sky", {{"art/sky.tex", "sky"}});
    launcher.makeMod("Stars", {{"art/stars.tex", "stars"}});
    launcher.rememberString("Selectedmods", "Sky\rStars\r");
    launcher.rememberString("ModOrder", "Stars\rSky\r");

    // Named in any case where that finds one mod; the folder goes whole, with the record that
    // the desktop's trash puts it back by.
    const Finished removed = launcher.cli({"remove", "sky", "--yes"});
    ASSERT_EQ(removed.exitCode, 0) << removed.err;
    const std::string folder = launcher.modDir() + "/[VK2L]Sky";
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(readFile(trash + "/files/[VK2L]Sky/art/sky.tex"), "sky");
    const std::string record = readFile(trash + "/info/[VK2L]Sky.trashinfo");
#ifdef _WIN32
    // Wine records the folder's path on the build machine, as it is.
    EXPECT_TRUE(record.starts_with("[Trash Info]\nPath=/")) << record;
    EXPECT_NE(record.find("/" + fs::path(launcher.root.path()).filename().string() + "/Mods/%5BVK2L%5DSky\nDeletionDate="), std::string::npos) << record;
#else
    EXPECT_TRUE(record.starts_with("[Trash Info]\nPath=" + launcher.modDir() + "/%5BVK2L%5DSky\nDeletionDate=")) << record;
#endif
    EXPECT_EQ(launcher.storedString("Selectedmods"), "Stars\r");
    EXPECT_EQ(launcher.storedString("ModOrder"), "Stars\r");

    // A second folder of that name takes a name of its own in the trash (Wine's: the name and
    // a random suffix).
    launcher.makeMod("Sky", {{"art/sky.tex", "sky 2"}});
    ASSERT_EQ(launcher.cli({"remove", "Sky", "--yes"}).exitCode, 0);
    EXPECT_FALSE(fs::exists(folder));
    std::vector<std::string> trashed;
    for (const fs::directory_entry& entry : fs::directory_iterator(trash + "/files"))
        trashed.push_back(entry.path().filename().string());
    std::sort(trashed.begin(), trashed.end());
    ASSERT_EQ(trashed.size(), 2u);
    EXPECT_EQ(trashed[0], "[VK2L]Sky");
    const std::string second = trashed[1];
#ifndef _WIN32
    EXPECT_EQ(second, "[VK2L]Sky.2");
#endif
    EXPECT_TRUE(second.starts_with("[VK2L]Sky")) << second;
    EXPECT_EQ(readFile(trash + "/files/" + second + "/art/sky.tex"), "sky 2");
    EXPECT_TRUE(fs::exists(trash + "/info/" + second + ".trashinfo"));

    // --permanently deletes, and leaves the trash as it was.
    const Finished deleted = launcher.cli({"remove", "Stars", "--yes", "--permanently"});
    ASSERT_EQ(deleted.exitCode, 0) << deleted.err;
    EXPECT_NE(deleted.out.find("is deleted with every file in it, for good."), std::string::npos) << deleted.out;
    EXPECT_FALSE(fs::exists(launcher.modDir() + "/[VK2L]Stars"));
    EXPECT_EQ(treeOf(trash + "/files"), (std::vector<std::string>{second + "/", second + "/art/", second + "/art/sky.tex",
                                                                  "[VK2L]Sky/", "[VK2L]Sky/art/", "[VK2L]Sky/art/sky.tex"}));
    EXPECT_EQ(launcher.storedString("Selectedmods"), "");
}

TEST_F(InstallTest, ALaunchWhoseSelectionNamesAModThatIsGoneSaysSoAndStrictRefuses)
{
    launcher.makeMod("Stars", {{"art/stars.tex", "stars"}});
    launcher.rememberString("Selectedmods", "Stars\rGone\r");
    const std::string archive = launcher.gameArchive();
    const std::string before = readFile(archive);

    const Finished strict = launcher.cli({"launch", "--no-start", "--strict"});
    EXPECT_EQ(strict.exitCode, 1);
    EXPECT_EQ(strict.err, "The selection names a mod that is gone from the mod folder: \"Gone\". Nothing was changed "
                          "(--strict).\n");
    EXPECT_EQ(readFile(archive), before);

    const Finished launched = launcher.cli({"launch", "--no-start"});
    ASSERT_EQ(launched.exitCode, 0) << launched.err;
    EXPECT_TRUE(launched.err.starts_with("The selection names a mod that is gone from the mod folder: \"Gone\". The "
                                         "launch goes on without it.\n"))
        << "[" << launched.err << "]";
    EXPECT_NE(readFile(launcher.gameArchive()), before);
}

} // namespace
} // namespace vk2l::test
