/*
 * Runs ScanMods() on real folders built in a temporary place and checks which mods it lists, which
 * files it gives them and what it does with their archives. The fixture's scan() passes in the mod
 * list, the current archive and a scripted player, so a test sets up the folders and the expected
 * questions first, scans, then looks at these members and at the disk. The returned result carries
 * only notes and the names of mods whose archives wait. The mod list is filled in place, which is
 * why it can be examined even after a scan that threw.
 */
#include "mods/mod_scan.h"
#include "platform/errors/launcher_error.h"
#include "support/archive_bytes.h"
#include "support/scripted_player.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vk2l {
namespace {

namespace fs = std::filesystem;
using test::ScriptedPlayer;
using test::TempFolder;

// Keeps the order of the list, so comparing the result checks the sorting of the mods as well as
// their names.
std::vector<std::string> namesOf(const std::vector<ModINFO>& mods)
{
    std::vector<std::string> names;
    for (const ModINFO& mod : mods)
        names.push_back(mod.Name);
    return names;
}

// Gives paths with backslashes, as LauncherPath::text() returns them on either system.
std::vector<std::string> filesOf(const ModINFO& mod)
{
    std::vector<std::string> files;
    for (const LauncherPath& file : mod.Files)
        files.push_back(file.text());
    return files;
}

// Builds the exact text the player is asked. The WORLD question puts the explanation after a comma
// and the others put it in parentheses; the scripted answers depend on the text matching to the
// letter.
std::string skinQuestion(const std::string& mod, const std::string& detected, bool firstWording)
{
    return "Mod : " + mod + "\r\n" + detected + "\r\n"
         + (firstWording ? "Is this a simple skin mod, no changes to the world or dialogue?"
                         : "Is this a simple skin mod (no changes to the world or dialogue)?")
         + "\r\n(Selecting yes will remove the directory from the mod)";
}

class ModScanTest : public testing::Test {
protected:
    // Scans the same members each time, so a second call in one test starts from the list left by
    // the first and shows that the scan replaces it.
    ModScanResult scan(bool untagged = false, bool prepareArchives = true)
    {
        return ScanMods({folder / "Mods", untagged, prepareArchives, {}, nullptr}, mods, currentPod, player);
    }

    TempFolder folder;
    std::vector<ModINFO> mods;
    std::unique_ptr<TPOD> currentPod;
    ScriptedPlayer player;
};

TEST_F(ModScanTest, NoModFolderMeansNoModsAndNothingTouchedElsewhere)
{
    // An archive in a folder beside must not be taken for a mod's.
    folder.write("elsewhere/[VK2L]Stray/stray.pod", test::archiveBytes({{"world\\x.tex", "x"}}, ""));
    // Gives the first pass something to clear: a scan that finds no folder must still empty the
    // list.
    mods.emplace_back().Name = "left from an earlier scan";
    // The three paths are an empty one, a missing one and one that names a plain file.
    for (const fs::path& modDir : {fs::path(), fs::path(folder / "missing"), fs::path(folder.write("a-file", ""))}) {
        SCOPED_TRACE(modDir.string());
        const ModScanResult result = ScanMods({modDir, true, true, {}, nullptr}, mods, currentPod, player);
        EXPECT_TRUE(result.notes.empty());
        EXPECT_TRUE(mods.empty());
    }
    EXPECT_TRUE(fs::exists(folder / "elsewhere/[VK2L]Stray/stray.pod"));
    EXPECT_FALSE(fs::exists(folder / "elsewhere/[VK2L]Stray/world"));
}

TEST_F(ModScanTest, TaggedFoldersAreModsShownWithoutTheirTag)
{
    // The tag is matched in either letter case but only at the very start, so ".[VK2L]Hidden" is
    // left out. It stays out of the untagged scan below too.
    for (const char* mod : {"[vk2l]Foo", "[VK2L]", "[VK2L]Bar", "Foo", "Plain", ".[VK2L]Hidden"})
        folder.makeFolder("Mods/" + std::string(mod));
    folder.write("Mods/[VK2L]file.txt", "a plain file is never a mod");
    folder.write("Mods/notes.txt", "nor is this");

    EXPECT_TRUE(scan().notes.empty());
    // The order follows the bytes of the folder names, tag included: "[VK2L]" comes before
    // "[VK2L]Bar", and "V" sorts before "v", so "[vk2l]Foo" is last.
    EXPECT_EQ(namesOf(mods), (std::vector<std::string>{"", "Bar", "Foo"})); // "[VK2L]" is shown with an empty name
    EXPECT_EQ(mods[2].Folder, fs::path(folder / "Mods/[vk2l]Foo"));

    // With "No VK2L tags" every folder is a mod; the tagged twin still shows without its tag.
    scan(true);
    EXPECT_EQ(namesOf(mods), (std::vector<std::string>{"Foo", "Plain", "", "Bar", "Foo"})); // listing order
}

TEST_F(ModScanTest, FilesComeInTheScansOrderWithoutPicturesReadmesOrTheModFoldersOwnFiles)
{
    // Fifteen files go in and six come out. "myjpg" is dropped because its name ends in "jpg",
    // while "jpgtools.ini" stays. "readme" counts anywhere in a name and in any letter case. A
    // hidden file is kept, but a hidden folder is not entered.
    for (const char* file : {"A/a.txt", "B/b.txt", "A/A1/a1.txt", "B/B1/b1.txt", "top-level.txt", "screenshot.jpg",
                             "A/Shot.JPG", "A/photo.jpg", "A/myjpg", "A/readme.txt", "A/ReadMe-first.doc", "A/MYREADME",
                             "A/jpgtools.ini", "A/.hidden-file", "A/.hidden-folder/x.tex"})
        folder.write("Mods/[VK2L]Order/" + std::string(file), "x");
    scan();
    ASSERT_EQ(mods.size(), 1u);
    // The walk found the mod folder, A, B, A\A1, B\B1; the one found last takes the first's place.
    EXPECT_EQ(filesOf(mods[0]), (std::vector<std::string>{"B\\B1\\b1.txt", "A\\.hidden-file", "A\\a.txt",
                                                          "A\\jpgtools.ini", "B\\b.txt", "A\\A1\\a1.txt"}));
    EXPECT_EQ(mods[0].FileCount(), 6);
}

TEST_F(ModScanTest, ReadmeAndScreenshotAreRecordedNotDecoded)
{
    // CR LF, LF and a lone CR each end a line, and the end after "fourth" adds no empty line.
    folder.write("Mods/[VK2L]Shown/ReadMe.TXT", "first\r\nsecond\nthird\rfourth\r\n");
    folder.write("Mods/[VK2L]Shown/b.jpg", "not a picture at all: the preview decides what to show");
    folder.write("Mods/[VK2L]Shown/a.JPG", "the first in listing order");
    folder.makeFolder("Mods/[VK2L]Bare");
    scan();
    ASSERT_EQ(mods.size(), 2u);
    // "Bare" sorts before "Shown", so the mod with the readme is at index 1.
    EXPECT_EQ(mods[1].Readme, (std::vector<std::string>{"first", "second", "third", "fourth"}));
    EXPECT_TRUE(mods[1].HasScreenshot);
    EXPECT_EQ(mods[1].Screenshot, fs::path(folder / "Mods/[VK2L]Shown/a.JPG"));
    EXPECT_EQ(mods[0].Readme, std::vector<std::string>{});
    EXPECT_FALSE(mods[0].HasScreenshot);
}

TEST_F(ModScanTest, ArchivesAreUnpackedDeletedAndFollowedByTheSkinQuestions)
{
    // Both archives hold a world folder, so it is asked about twice: the first No leaves it in
    // place and the second archive adds to it. The Yes that follows removes the files of both
    // archives.
    folder.write("Mods/[VK2L]Skins/a.pod", test::archiveBytes({{"world\\a.tex", "a"}, {"data\\d.dat", "d"}}, ""));
    folder.write("Mods/[VK2L]Skins/b.pod", test::archiveBytes({{"world\\b.tex", "b"}, {"EN\\lang.txt", "e"}}, ""));
    // After a.pod: world (No), data (Yes: removed). After b.pod: world again (Yes), en (No). No is
    // the default answer of each: Yes removes the folder for good.
    player.expect(Player::Kind::Warning, skinQuestion("Skins", "\\WORLD directory detected! ", true), Player::Answer::No)
        .expect(Player::Kind::Warning, skinQuestion("Skins", "\\DATA directory detected! ", false), Player::Answer::Yes)
        .expect(Player::Kind::Warning, skinQuestion("Skins", "\\WORLD directory detected! ", true), Player::Answer::Yes)
        .expect(Player::Kind::Warning, skinQuestion("Skins", "\\EN directory detected! ", false), Player::Answer::No);
    scan();
    EXPECT_FALSE(fs::exists(folder / "Mods/[VK2L]Skins/a.pod"));
    EXPECT_FALSE(fs::exists(folder / "Mods/[VK2L]Skins/b.pod"));
    EXPECT_FALSE(fs::exists(folder / "Mods/[VK2L]Skins/world"));
    EXPECT_FALSE(fs::exists(folder / "Mods/[VK2L]Skins/data"));
    // Only the folder answered with No after the last archive is left to list, so the list is
    // built after the questions.
    EXPECT_EQ(filesOf(mods[0]), std::vector<std::string>{"EN\\lang.txt"});
    ASSERT_TRUE(currentPod);
    EXPECT_EQ(currentPod->entries.at(0).name.text(), "world\\b.tex"); // the archive unpacked last
    // The default button matters because Yes deletes a folder; a player who just presses Enter
    // must lose nothing.
    for (const ScriptedPlayer::Box& box : player.shown())
        EXPECT_EQ(box.buttons, Player::Buttons::YesNoDefaultNo);
}

TEST_F(ModScanTest, AnArchiveThatIsNotVersion3IsKeptReportedAndNeverWaits)
{
    // Starts like an archive but carries another version number, so it is refused for a different
    // reason than the noise below.
    const std::string old = std::string("POD2") + std::string(300, '\0');
    const std::string random = "\x3b\x9c\x01\xfe three thousand random bytes, or as good as";
    folder.write("Mods/[VK2L]Old/old.pod", old);
    folder.write("Mods/[VK2L]Old/noise.pod", random);
    folder.write("Mods/[VK2L]Old/world/x.tex", "x"); // no question: nothing was unpacked
    // Nothing on disk may change in the first pass, so the second, which only looks, must give the
    // same notes and files.
    for (const bool prepare : {true, false}) {
        SCOPED_TRACE(prepare ? "preparing" : "without answers");
        const ModScanResult result = scan(false, prepare);
        EXPECT_EQ(folder.read("Mods/[VK2L]Old/old.pod"), old);
        EXPECT_EQ(folder.read("Mods/[VK2L]Old/noise.pod"), random);
        // Refused archives never wait for answers: the mod is listed and can be launched.
        EXPECT_TRUE(result.waitingArchives.empty());
        ASSERT_EQ(result.notes.size(), 2u);
        // Notes come in the listing order of the archives, not in the order the test wrote them.
        EXPECT_EQ(result.notes[0].subject, "noise.pod");
        EXPECT_EQ(result.notes[0].reason, "not a POD archive: it does not begin with \"POD\"");
        EXPECT_EQ(result.notes[1].subject, "old.pod");
        EXPECT_EQ(result.notes[1].reason, "a version-2 POD archive; only version 3 is read");
        EXPECT_EQ(result.notes[1].kind, ScanNote::Kind::ArchiveNotUnpacked);
        EXPECT_EQ(filesOf(mods.at(0)), std::vector<std::string>{"world\\x.tex"});
    }
}

TEST_F(ModScanTest, WithoutAnswersArchivesWaitUntouched)
{
    const std::string archive = test::archiveBytes({{"world\\a.tex", "a"}}, "");
    folder.write("Mods/[VK2L]Waiting/skin.pod", archive);
    folder.makeFolder("Mods/[VK2L]Ready");
    const ModScanResult result = scan(false, false);
    // The mod is named as the player sees it, without its tag. "Ready" holds no archive and so
    // does not wait.
    EXPECT_EQ(result.waitingArchives, std::vector<std::string>{"Waiting"});
    EXPECT_EQ(folder.read("Mods/[VK2L]Waiting/skin.pod"), archive);
    EXPECT_FALSE(fs::exists(folder / "Mods/[VK2L]Waiting/world"));
}

TEST_F(ModScanTest, LinkedModsAreScannedAndLinkLoopsEnd)
{
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links need rights that a player's account does not have here";
#else
    folder.write("Elsewhere/Big Mod/art/x.tex", "x");
    folder.makeFolder("Mods");
    fs::create_directory_symlink(folder / "Elsewhere/Big Mod", folder / "Mods/[VK2L]Linked");
    // The target ".." is taken from the folder holding the link, so art/loop leads back to the mod
    // folder. Following it blindly would list art\x.tex again at each turn; the single entry below
    // shows that the walk ends.
    fs::create_directory_symlink("..", folder / "Elsewhere/Big Mod/art/loop");
    scan();
    ASSERT_EQ(namesOf(mods), std::vector<std::string>{"Linked"});
    EXPECT_EQ(filesOf(mods[0]), std::vector<std::string>{"art\\x.tex"});
#endif
}

TEST_F(ModScanTest, AModFolderThatCannotBeEnteredIsListedWithNoFiles)
{
    // Permission bits do not stop root, so the test means something only for an account they apply
    // to.
    SKIP_UNLESS_FOLDER_PERMISSIONS_APPLY();
    const std::string archive = test::archiveBytes({{"world\\a.tex", "a"}}, "");
    folder.write("Mods/[VK2L]Locked/skin.pod", archive);
    folder.write("Mods/[VK2L]Locked/art/x.tex", "x");
    folder.write("Mods/[VK2L]Open/art/y.tex", "y");
    fs::permissions(folder / "Mods/[VK2L]Locked", fs::perms::none);
    const ModScanResult result = scan();
    // Restored before the first assertion, since a failing ASSERT returns at once and the archive
    // below can be read only when the folder can be entered.
    fs::permissions(folder / "Mods/[VK2L]Locked", fs::perms::owner_all);
    ASSERT_EQ(namesOf(mods), (std::vector<std::string>{"Locked", "Open"}));
    EXPECT_TRUE(mods[0].Files.empty());
    EXPECT_EQ(filesOf(mods[1]), std::vector<std::string>{"art\\y.tex"});
    EXPECT_EQ(folder.read("Mods/[VK2L]Locked/skin.pod"), archive);
    ASSERT_EQ(result.notes.size(), 1u);
    EXPECT_EQ(result.notes[0].kind, ScanNote::Kind::FolderNotEntered);
    EXPECT_EQ(result.notes[0].mod, "Locked");
}

TEST_F(ModScanTest, AnErrorEndsTheScanWithTheModsFoundSoFar)
{
#ifdef _WIN32
    GTEST_SKIP() << "FIFOs in folders exist on POSIX file systems only";
#else
    folder.makeFolder("Mods/[VK2L]A First");
    folder.makeFolder("Mods/[VK2L]B Broken");
    // A FIFO has the right name but is not a regular file, so reading it raises an error even for
    // root, which permission bits could not ensure.
    ASSERT_EQ(::mkfifo((folder / "Mods/[VK2L]B Broken/readme.txt").c_str(), 0644), 0); // a readme that cannot be read
    folder.makeFolder("Mods/[VK2L]C Never Reached");
    EXPECT_THROW(scan(), LauncherError);
    // "B Broken" is in the list although its readme failed: a mod is added before its contents are
    // read.
    EXPECT_EQ(namesOf(mods), (std::vector<std::string>{"A First", "B Broken"}));
#endif
}

} // namespace
} // namespace vk2l
