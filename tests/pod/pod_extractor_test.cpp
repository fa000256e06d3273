/*
 * Checks how the entries of a POD archive reach the disk, and which entry names are kept from
 * being written. Apart from the name table that comes first, the tests work in a fresh temporary
 * folder: archiveBytes builds an archive, TPOD opens and extracts it, and the resulting tree and
 * file contents are compared. ExtractAllTo takes its destination as an argument while ExtractAll
 * relies on the folder that Open recorded, so Open comes first either way. Failures arrive as
 * LauncherError, and the tests look at both the message and what was left on disk.
 */
#include "support/archive_bytes.h"
#include "support/folder_link.h"
#include "platform/errors/launcher_error.h"
#include "pod/entry_name.h"
#include "pod/tpod.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace vk2l {
namespace {

namespace fs = std::filesystem;
using test::ArchiveEntry;
using test::archiveBytes;
using test::TempFolder;
using test::treeOf;

using Tree = std::vector<std::string>;

// Needs no archive, as the names go straight to isExtractableName. Components are judged one by
// one: art\aux.tex fails although art is fine. The near misses mark the limits of the device rule,
// which ignores letter case and the extension but wants the whole stem: Com1.dat is refused and
// com10.dat passes, nul.txt is refused and nullify.txt passes.
TEST(EntryNames, OnlyNamesThatStayBelowTheFolderAreExtractable)
{
    const struct {
        const char* name;
        bool extractable;
    } cases[] = {
        {"a.txt", true},
        {"EN\\b.txt", true},
        {"art\\..x\\f.tex", true},      // ".." only as a whole component
        {"art\\x..\\f.tex", false},     // Windows drops the dots: it would land in "x"
        {"a\\.\\b", true},
        {"", false},
        {"..", false},
        {"..\\evil.txt", false},
        {"art\\..\\..\\evil.txt", false},
        {"art\\..", false},
        {"art/../../evil.txt", false}, // a slash separates folders too
        {"\\abs.txt", false},
        {"/abs.txt", false},
        {"C:\\evil.txt", false},
        {"C:evil.txt", false},
        {"file.txt:stream", false},
        // Names that Windows takes for devices, or trims: the bytes would go elsewhere.
        {"NUL", false},
        {"nul.txt", false},
        {"art\\aux.tex", false},
        {"Com1.dat", false},
        {"lpt9", false},
        {"CON .txt", false},
        {"conin$", false},
        {"trailing.", false},
        {"trailing ", false},
        {"dir.\\x.txt", false},
        {"nullify.txt", true},
        {"com10.dat", true},
        {"auxiliary\\con-tents.txt", true},
        {".hidden", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isExtractableName(LauncherPath(c.name)), c.extractable) << c.name;
}

// Extraction merges into a folder that already has files: entries replace files of the same name,
// and files the archive does not mention stay.
TEST(PodExtractor, ExtractAllToWritesEveryEntryBelowItsFolder)
{
    TempFolder folder;
    // The size, 3145735 bytes, is odd, so copying with a buffer of any even size ends on a partly
    // filled one.
    const std::string big(3 * 1024 * 1024 + 7, 'b'); // more than one copy buffer
    folder.write("game.pod", archiveBytes({{"readme.txt", "read me"},
                                           {"EN\\lang.txt", "english"},
                                           {"empty.dat", ""},
                                           {"art\\tex\\big.tex", big},
                                           {"keep.txt", "new"}},
                                          ""));
    // The old content is longer than the entry's three bytes, so writing over it without
    // truncating would leave its tail behind "new".
    folder.write("out/keep.txt", "an older and longer file of the same name");
    folder.write("out/other.txt", "not in the archive");

    TPOD pod;
    ASSERT_TRUE(pod.Open(folder / "game.pod"));
    pod.ExtractAllTo(folder / "out");
    pod.Close();

    // Folders are listed with a trailing slash and in byte order, which puts EN/ before art/.
    // Comparing the complete list also shows that no extra file was left behind.
    EXPECT_EQ(treeOf(folder / "out"), (Tree{"EN/", "EN/lang.txt", "art/", "art/tex/", "art/tex/big.tex", "empty.dat",
                                            "keep.txt", "other.txt", "readme.txt"}));
    EXPECT_EQ(folder.read("out/readme.txt"), "read me");
    EXPECT_EQ(folder.read("out/EN/lang.txt"), "english");
    EXPECT_EQ(folder.read("out/empty.dat"), "");
    EXPECT_EQ(folder.read("out/art/tex/big.tex"), big);
    EXPECT_EQ(folder.read("out/keep.txt"), "new");
    EXPECT_EQ(folder.read("out/other.txt"), "not in the archive");
}

// Matters on systems that tell letter case apart, where art and ART could otherwise end up as two
// folders side by side.
TEST(PodExtractor, ReplacesFilesAndFoldersWhateverTheirLetterCase)
{
    TempFolder folder;
    folder.write("game.pod", archiveBytes({{"art\\X.TEX", "new texture"}, {"ART\\new.tex", "added"}}, ""));
    folder.write("out/ART/x.tex", "old texture, longer than the new one");

    TPOD pod;
    ASSERT_TRUE(pod.Open(folder / "game.pod"));
    pod.ExtractAllTo(folder / "OUT"); // the folder itself is found in another case too
    // The spelling on disk wins: art\X.TEX lands in ART/x.tex. Only new.tex, which had no
    // counterpart, takes its spelling from the archive.
    EXPECT_EQ(treeOf(folder / "out"), (Tree{"ART/", "ART/new.tex", "ART/x.tex"}));
    EXPECT_EQ(folder.read("out/ART/x.tex"), "new texture");
}

// Unsuitable names are passed over without an error, and the good entries after them are still
// written.
TEST(PodExtractor, SkipsNamesThatWouldLandOutsideTheFolder)
{
    TempFolder folder;
    // Two entries aim at the root of the file system, which the temporary folder does not contain.
    // The process id keeps the name from colliding with an existing file or with another run of
    // the tests.
    const std::string rootFile = "vk2l-extract-test-" + std::to_string(::getpid()) + ".txt";
    folder.write("mods/game.pod", archiveBytes({{"..\\up.txt", "x"},
                                                {"\\" + rootFile, "x"},
                                                {"/" + rootFile, "x"},
                                                {"C:\\drive.txt", "x"},
                                                {"sub\\..\\..\\up2.txt", "x"},
                                                {"sub/../../up3.txt", "x"},
                                                {"..", "x"},
                                                {"", "x"},
                                                {"NUL", "x"},
                                                {"sub\\aux.tex", "x"},
                                                {"fine.txt", "kept"},
                                                {"sub\\..x\\fine.txt", "kept"}},
                                               ""));

    TPOD pod;
    ASSERT_TRUE(pod.Open(folder / "mods/game.pod"));
    // All 12 entries are counted, so Open accepts such names and the selection happens during
    // extraction.
    ASSERT_EQ(pod.count, 12u);
    pod.ExtractAllTo(folder / "mods/out");
    EXPECT_EQ(treeOf(folder.path()), (Tree{"mods/", "mods/game.pod", "mods/out/", "mods/out/fine.txt", "mods/out/sub/",
                                           "mods/out/sub/..x/", "mods/out/sub/..x/fine.txt"}));
    EXPECT_FALSE(fs::exists("/" + rootFile));
}

// The links are in place before extraction starts. The entries differ from them in letter case in
// two of the cases, so a link has to be noticed after the case-insensitive match as well.
TEST(PodExtractor, APlantedLinkNeverRedirectsAWrite)
{
    const struct {
        const char* fault;
        const char* entry;
        const char* link;       // below the extraction folder
        const char* linkTarget; // below the test folder
        bool refused;           // a linked folder is an error; a linked file is replaced by a file
    } cases[] = {
        {"link as a folder on the way", "ART\\x.tex", "out/art", "outside", true},
        {"link as a deeper folder", "art\\tex\\x.tex", "out/art/tex", "outside", true},
#ifndef _WIN32 // a link to a file needs rights there; a junction links folders only
        {"link as the file itself", "X.TEX", "out/x.tex", "outside/target.tex", false},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        TempFolder folder;
        folder.write("game.pod", archiveBytes({{c.entry, "evil"}}, ""));
        folder.write("outside/target.tex", "untouched");
        // Makes only the parents; the last component must stay free, or the link could not be
        // created under that name.
        fs::create_directories(fs::path(folder / c.link).parent_path());
        if (c.refused) {
            // Making folder links may not be permitted here, so a failure skips the test instead
            // of failing it.
            if (!test::makeFolderLink(folder / c.linkTarget, folder / c.link))
                GTEST_SKIP() << "this system cannot make a link to a folder here";
        } else {
            fs::create_symlink(folder / c.linkTarget, folder / c.link);
        }

        TPOD pod;
        ASSERT_TRUE(pod.Open(folder / "game.pod"));
        if (c.refused) {
            EXPECT_THROW(pod.ExtractAllTo(folder / "out"), LauncherError);
        } else {
            pod.ExtractAllTo(folder / "out");
            // The link itself must be gone. Reading "evil" through it would not be enough, since a
            // link that was followed gives the same text.
            EXPECT_FALSE(fs::is_symlink(folder / c.link));
            EXPECT_EQ(folder.read(c.link), "evil");
        }
        // Holds for refused and replaced links alike: no file was added to the link's target
        // folder, and the file there keeps its content.
        EXPECT_EQ(treeOf(folder / "outside"), (Tree{"target.tex"}));
        EXPECT_EQ(folder.read("outside/target.tex"), "untouched");
    }
}

// A hard link cannot be told from an ordinary file by its type, so here the protection has to come
// from the way a file is replaced.
TEST(PodExtractor, APlantedHardLinkNeverCarriesAWriteOutside)
{
    TempFolder folder;
    folder.write("game.pod", archiveBytes({{"art\\x.tex", "from the archive"}}, ""));
    const std::string outside = folder.write("outside/precious.txt", "untouched");
    folder.makeFolder("out/ART");
    // Both names now share one file. Truncating and rewriting it in place would change
    // precious.txt too; the test passes only if X.TEX becomes a new file under the old name.
    fs::create_hard_link(outside, folder / "out/ART/X.TEX");

    TPOD pod;
    ASSERT_TRUE(pod.Open(folder / "game.pod"));
    pod.ExtractAllTo(folder / "out");
    EXPECT_EQ(folder.read("outside/precious.txt"), "untouched");
    EXPECT_EQ(folder.read("out/ART/X.TEX"), "from the archive");
}

// ExtractAll takes its destination from open_dir, which Open sets to the archive's own folder.
TEST(PodExtractor, ExtractAllWritesBesideTheArchiveWhateverFolderIsCurrent)
{
    TempFolder folder;
    folder.write("mod/skin.pod", archiveBytes({{"world\\skin.tex", "skin"}}, ""));
    folder.write("mod/none.pod", archiveBytes({}, ""));

    TPOD pod;
    ASSERT_TRUE(pod.Open(folder / "mod/skin.pod"));
    EXPECT_EQ(pod.open_dir, fs::path(folder / "mod"));
    pod.ExtractAll();
    EXPECT_EQ(folder.read("mod/world/skin.tex"), "skin");
    // An entry index out of range writes nothing.
    pod.ExtractEntry(-1);
    // The archive holds one entry, so 0 is its only valid index and 1 is the first one past the
    // end.
    pod.ExtractEntry(1);
    EXPECT_EQ(treeOf(folder.path()), (Tree{"mod/", "mod/none.pod", "mod/skin.pod", "mod/world/", "mod/world/skin.tex"}));

    // The same object opens a second archive without a Close in between, and nothing of the first
    // may be extracted again.
    ASSERT_TRUE(pod.Open(folder / "mod/none.pod"));
    pod.ExtractAll(); // nothing to write
    EXPECT_EQ(treeOf(folder / "mod"), (Tree{"none.pod", "skin.pod", "world/", "world/skin.tex"}));
}

// The destination is found again by its path when ExtractAll runs, so a folder renamed after Open
// counts as missing even though the archive was opened successfully.
TEST(PodExtractor, ExtractAllRaisesWhenTheArchivesFolderHasGone)
{
    TempFolder folder;
    folder.write("mod/skin.pod", archiveBytes({{"skin.tex", "skin"}}, ""));
    TPOD pod;
    ASSERT_TRUE(pod.Open(folder / "mod/skin.pod"));
    fs::rename(folder / "mod", folder / "moved");
    try {
        pod.ExtractAll();
        ADD_FAILURE() << "no error raised";
    } catch (const LauncherError& error) {
        test::expectFileError(error.what(), "Cannot enter folder", folder / "mod", "No such file or directory");
    }
    // A bare "moved/" shows that the missing folder was not created anew under its old name.
    EXPECT_EQ(treeOf(folder.path()), (Tree{"moved/", "moved/skin.pod"}));
}

// ExtractAllTo creates the last folder of its path but not the parents: missing/newpod fails
// because missing does not exist. A plain file in the folder's place is an error and is left
// alone.
TEST(PodExtractor, AFolderThatCannotBeMadeOrEnteredRaisesAndNothingIsWritten)
{
    TempFolder folder;
    folder.write("game.pod", archiveBytes({{"a.txt", "a"}}, ""));
    folder.write("plain.txt", "a file, not a folder");
    const struct {
        const char* target;
        const char* reason; // as POSIX words it
    } cases[] = {
        {"missing/newpod", "No such file or directory"},
        {"plain.txt", "File exists"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        TPOD pod;
        ASSERT_TRUE(pod.Open(folder / "game.pod"));
        try {
            pod.ExtractAllTo(folder / c.target);
            ADD_FAILURE() << "no error raised";
        } catch (const LauncherError& error) {
            test::expectFileError(error.what(), "Cannot create folder", folder / c.target, c.reason);
        }
        EXPECT_EQ(treeOf(folder.path()), (Tree{"game.pod", "plain.txt"}));
    }
}

// Entries are written in archive order and the first failure ends the run. Nothing is rolled back:
// first.txt stays, while third.txt is not reached.
TEST(PodExtractor, AnEntryThatCannotBeCreatedStopsTheExtractionWithItsPath)
{
    TempFolder folder;
    folder.write("game.pod", archiveBytes({{"first.txt", "1"}, {"taken\\second.txt", "2"}, {"third.txt", "3"}}, ""));
    // A file called taken blocks the folder that taken\second.txt needs. The error names that
    // folder, not the entry.
    folder.write("out/taken", "a file where a folder is needed");

    TPOD pod;
    ASSERT_TRUE(pod.Open(folder / "game.pod"));
    try {
        pod.ExtractAllTo(folder / "out");
        ADD_FAILURE() << "no error raised";
    } catch (const LauncherError& error) {
        test::expectFileError(error.what(), "Cannot create folder", folder / "out/taken", "Not a directory");
    }
    EXPECT_EQ(treeOf(folder / "out"), (Tree{"first.txt", "taken"}));
}

} // namespace
} // namespace vk2l
