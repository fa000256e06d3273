/*
 * Writes files into an existing folder through TargetFolder, under names with backslashes as the
 * game spells them, and then compares the folder's tree and contents. The put helper carries a
 * write from the name to the closed file. Names are matched with existing entries in any case, and
 * names that would leave the folder are refused. Further tests plant links in the folder
 * beforehand and check that nothing outside it changes.
 */
#include "platform/errors/launcher_error.h"
#include "platform/fs/target_folder.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace vk2l {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;
using test::treeOf;

// Creates or replaces one file below the target. A refused name or folder raises its error in
// create, before anything is written, and the file is closed before the caller reads it back.
void put(TargetFolder& target, const std::string& name, const std::string& contents)
{
    FileStream out = target.create(LauncherPath(name));
    out.write(contents.data(), contents.size());
    out.close();
}

TEST(TargetFolder, NamesMatchWhatIsThereInAnyCaseAndKeepItsSpelling)
{
    TempFolder folder;
    // The old contents are longer than the new ones, so a file that was overwritten without being
    // cut would show the old tail.
    folder.write("out/ART/x.tex", "old contents, longer than the new");
    folder.write("out/EN/lang.txt", "en");
    TargetFolder target(folder / "out");

    put(target, "art\\X.TEX", "new");            // replaces ART/x.tex
    put(target, "Art\\Textures\\skin.tex", "s"); // a new folder inside the existing ART
    put(target, "ART\\TEXTURES\\SKIN.TEX", "S"); // ... which the index now knows
    put(target, "en\\Lang.TXT", "EN");
    put(target, "top.txt", "t");
    // top.txt was created by this same target a moment ago. The second name must find it, or a
    // file system that distinguishes case would end up with two files.
    put(target, "TOP.TXT", "T");

    EXPECT_EQ(treeOf(folder / "out"), (std::vector<std::string>{"ART/", "ART/Textures/", "ART/Textures/skin.tex", "ART/x.tex",
                                                                  "EN/", "EN/lang.txt", "top.txt"}));
    EXPECT_EQ(folder.read("out/ART/x.tex"), "new");
    EXPECT_EQ(folder.read("out/ART/Textures/skin.tex"), "S");
    EXPECT_EQ(folder.read("out/EN/lang.txt"), "EN");
    EXPECT_EQ(folder.read("out/top.txt"), "T");
}

TEST(TargetFolder, NamesThatClimbOutOrNameNothingAreRefused)
{
    TempFolder folder;
    folder.makeFolder("out");
    TargetFolder target(folder / "out");
    // The second name goes one folder in and two out, which ends one level above the target. The
    // last names are left without any file name once their separators and dots are taken away.
    for (const char* name : {"..\\escaped.txt", "a\\..\\..\\escaped.txt", "", "\\", ".\\."})
        EXPECT_THROW(target.create(LauncherPath(name)), LauncherError) << name;
    // The list still holds nothing but "out/", so the refused names did not leave a folder "a"
    // behind either.
    EXPECT_TRUE(treeOf(folder.path()) == std::vector<std::string>{"out/"});
    EXPECT_THROW(TargetFolder(folder / "missing"), LauncherError);
}

TEST(TargetFolder, APlantedHardLinkIsReplacedNeverWrittenThrough)
{
    TempFolder folder;
    const std::string outside = folder.write("outside/secret.txt", "outside");
    folder.makeFolder("out/art");
    // Both names now stand for the same file on disk. Opening x.tex and cutting it to length would
    // change secret.txt too, so the old name must be removed and a new file created.
    fs::create_hard_link(outside, folder / "out/art/x.tex");
    TargetFolder target(folder / "out");
    put(target, "ART\\X.TEX", "from the archive");
    EXPECT_EQ(folder.read("outside/secret.txt"), "outside");
    EXPECT_EQ(folder.read("out/art/x.tex"), "from the archive");
}

TEST(TargetFolder, PlantedLinksAreNeverFollowed)
{
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links need rights that a player's account does not have here";
#else
    TempFolder folder;
    folder.write("outside/secret.txt", "outside");
    folder.makeFolder("out");
    fs::create_symlink(folder / "outside/secret.txt", folder / "out/file.txt");
    fs::create_symlink(folder / "outside", folder / "out/linked");
    ::mkfifo((folder / "out/pipe.txt").c_str(), 0644);
    // Everything is planted before the target is opened. The FIFO is there because opening one for
    // writing waits until somebody reads it, so a plain open would hang the test.
    TargetFolder target(folder / "out");

    // A link or FIFO in a file's place is replaced by a new file.
    put(target, "file.txt", "new");
    put(target, "pipe.txt", "no hang");
    EXPECT_FALSE(fs::is_symlink(folder / "out/file.txt"));
    EXPECT_EQ(folder.read("out/file.txt"), "new");
    EXPECT_EQ(folder.read("out/pipe.txt"), "no hang");
    // A link in a folder's place is an error naming it.
    try {
        // The linked folder does hold a secret.txt, so a followed link would overwrite it. A
        // folder link is not replaced as a file link is: the write fails, and the error names the
        // link rather than the file below it.
        put(target, "linked\\secret.txt", "overwritten");
        FAIL() << "wrote through a linked folder";
    } catch (const LauncherError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot create folder \"" + folder / "out/linked" + "\". Too many levels of symbolic links");
    }
    EXPECT_EQ(folder.read("outside/secret.txt"), "outside");
    EXPECT_EQ(treeOf(folder / "outside"), std::vector<std::string>{"secret.txt"});
#endif
}

} // namespace
} // namespace vk2l
