/*
 * Builds source folders on disk, packs them with BuildPod and compares the result with an archive
 * assembled separately by the test support code, or unpacks it again with TPOD. A table of layouts
 * fixes the order of entries, their names and which hidden items are left out. A table of faults
 * checks that a failed build names the right path and leaves the previous archive untouched. Other
 * tests count progress steps and try link loops, locked folders and very deep trees.
 */
#include "support/archive_bytes.h"
#include "support/deep_tree.h"
#include "platform/errors/launcher_error.h"
#include "pod/pod_builder.h"
#include "pod/tpod.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vk2l {
namespace {

namespace fs = std::filesystem;
using test::ArchiveEntry;
using test::archiveBytes;
using test::TempFolder;

// Pairs a source tree with the archive it must give. The map sorts the files by path and they are
// created in that order, which is not the archive's: A/A1/a1.txt is made first in the
// breadth-first case but is packed last.
struct LayoutCase {
    const char* rule;
    std::map<std::string, std::string> files; // relative path -> contents; "dir/" makes a folder
    std::vector<ArchiveEntry> expected;       // in archive order
};

// Each case compares the whole file with an archive laid out independently, so every fixed
// word, offset and name is checked byte for byte.
const LayoutCase layoutCases[] = {
    {"an empty source gives the 288-byte header alone", {{"empty/", ""}, {"also/empty/", ""}}, {}},
    {"names keep their case; an empty file shares the next entry's offset",
     {{"b.txt", "BB"}, {"a.TXT", ""}, {"Sub/x.BIN", "xyz"}, {"Sub/Deeper/Last.Dat", "1234"}},
     {{"a.TXT", ""}, {"b.txt", "BB"}, {"Sub\\x.BIN", "xyz"}, {"Sub\\Deeper\\Last.Dat", "1234"}}},
    {"folders come breadth first: source, A, B, A1",
     {{"A/A1/a1.txt", "a1"}, {"B/b.txt", "b"}, {"A/a.txt", "a"}, {"top.txt", "t"}},
     {{"top.txt", "t"}, {"A\\a.txt", "a"}, {"B\\b.txt", "b"}, {"A\\A1\\a1.txt", "a1"}}},
    {"hidden files are packed, hidden folders are not",
     {{".hidden", "h"}, {".folder/inside.txt", "no"}, {"shown/.also", "yes"}, {"shown/.deeper/x", "no"}},
     {{".hidden", "h"}, {"shown\\.also", "yes"}}},
    {"an empty last entry lies at the directory offset", {{"a.txt", "abc"}, {"z.txt", ""}},
     {{"a.txt", "abc"}, {"z.txt", ""}}},
    {"a two-letter folder", {{"EN/lang.txt", "en"}}, {{"EN\\lang.txt", "en"}}},
};

// Makes the root first, so a case without files still has a source folder. A path that ends in "/"
// becomes a folder and any other becomes a file, with its parents made on the way.
void makeTree(const TempFolder& folder, const std::string& root, const std::map<std::string, std::string>& files)
{
    folder.makeFolder(root);
    for (const auto& [path, contents] : files) {
        if (path.ends_with('/'))
            folder.makeFolder(root + "/" + path);
        else
            folder.write(root + "/" + path, contents);
    }
}

TEST(PodBuilder, WritesTheLayoutTheGameReads)
{
    for (const LayoutCase& c : layoutCases) {
        SCOPED_TRACE(c.rule);
        TempFolder folder;
        makeTree(folder, "newpod", c.files);
        // The archive is written beside the source folder, not into it, so it cannot become one of
        // its own entries.
        BuildPod(folder / "newpod", folder / "W32ensnd.pod");
        EXPECT_EQ(folder.read("W32ensnd.pod"), archiveBytes(c.expected, test::launcherComment));
    }
}

TEST(PodBuilder, EmptyArchiveIsTheHeaderWithTheCreatorText)
{
    TempFolder folder;
    folder.makeFolder("newpod");
    BuildPod(folder / "newpod", folder / "out.pod");
    const std::string bytes = folder.read("out.pod");
    ASSERT_EQ(bytes.size(), 288u);
    EXPECT_EQ(test::wordAt(bytes, 88), 0u);   // entry count
    // With no entries there are no names and no data, so the directory would begin right behind
    // the header, at 288.
    EXPECT_EQ(test::wordAt(bytes, 264), 288u); // directory offset
    EXPECT_EQ(test::wordAt(bytes, 272), 0u);   // name-table size
    // The creator text fills bytes 8 to 63. The 24 bytes after it must be zero, and they end at
    // 88, where the entry count begins.
    EXPECT_EQ(bytes.substr(8, 56), test::launcherComment);
    EXPECT_EQ(bytes.substr(64, 24), std::string(24, '\0'));
}

TEST(PodBuilder, ReplacesALongerTargetWhole)
{
    TempFolder folder;
    folder.write("newpod/a.txt", "a");
    folder.write("Game/W32ENSND.POD", std::string(100000, 'o'));
    // Both paths are spelled unlike the folders and files on disk, so the build has to find the
    // existing ones instead of making a second "game" or a second archive.
    BuildPod(fs::path(folder.path()) / "NEWPOD", fs::path(folder.path()) / "game" / "w32ensnd.pod");
    EXPECT_EQ(folder.read("Game/W32ENSND.POD"), archiveBytes({{"a.txt", "a"}}, test::launcherComment));
    // One entry means that no second spelling and no temporary file lies beside the archive.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "Game"), fs::directory_iterator()), 1);
}

TEST(PodBuilder, FailuresLeaveTheOldTargetAsItWas)
{
    const std::string oldTarget = "the game's archive before the build";
    // The source and the error's path are given relative to the test folder, which is new for each
    // case; prepare runs after the old archive is in place and sets up the fault.
    struct Case {
        const char* fault;
        const char* source;
        std::function<void(const TempFolder&)> prepare;
        const char* what;
        const char* below; // the path the error names, below the test folder
        std::string reason; // as POSIX words it; Windows has its own words
    };
    // A vector and not an array, because the cases that only POSIX file systems can hold are
    // appended below.
    std::vector<Case> cases = {
        {"source folder missing", "missing", [](const TempFolder&) {},
         "Cannot enter folder", "missing", "No such file or directory"},
        {"archive would reach 2 GiB", "newpod",
         [](const TempFolder& f) {
             f.write("newpod/huge.bin", "");
             // The file has 2147483648 - 288 = 2147483360 bytes. Together with the 288-byte header
             // the data would end at exactly 2^31, one more than a signed 32-bit number can hold.
             // Being sparse, the file takes hardly any disk space.
             fs::resize_file(f / "newpod/huge.bin", (std::uintmax_t{1} << 31) - 288); // sparse
         },
         "Cannot write file", "game/W32ensnd.pod", "File too large"},
    };
#ifndef _WIN32
    // Names and files that only POSIX file systems can hold.
    cases.insert(cases.end(), {
        {"a dangling link in the source", "newpod",
         [](const TempFolder& f) {
             // A good file that sorts before the bad one lets the build meet something it can pack
             // first, so the fault need not be the first entry it sees.
             f.write("newpod/a.txt", "a");
             fs::create_symlink(f / "nowhere", f / "newpod/b.txt"); // listed, names no file
         },
         "Cannot pack file", "newpod/b.txt", "Not a regular file"},
        {"a name that cannot be an entry name", "newpod",
         [](const TempFolder& f) { f.write("newpod/sub/a\\b.txt", "x"); },
         "Cannot pack file", "newpod/sub/a\\b.txt", "The name holds a character that the game's paths cannot hold (\\, /, :, or a line break)"},
        {"a colon in a name", "newpod", [](const TempFolder& f) { f.write("newpod/a:b", "x"); },
         "Cannot pack file", "newpod/a:b", "The name holds a character that the game's paths cannot hold (\\, /, :, or a line break)"},
        {"a carriage return at the end of a name", "newpod", [](const TempFolder& f) { f.write("newpod/x\r", "x"); },
         "Cannot pack file", "newpod/x\r", "The name holds a character that the game's paths cannot hold (\\, /, :, or a line break)"},
        {"a FIFO, which would hang a reader", "newpod",
         [](const TempFolder& f) {
             f.write("newpod/a.txt", "a");
             // An ASSERT here leaves only this lambda. The case itself would go on, and fail at
             // its own checks.
             ASSERT_EQ(::mkfifo((f / "newpod/pipe").c_str(), 0644), 0);
         },
         "Cannot pack file", "newpod/pipe", "Not a regular file"},
    });
#endif
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        TempFolder folder;
        folder.write("game/W32ensnd.pod", oldTarget);
        c.prepare(folder);
        try {
            BuildPod(folder / c.source, folder / "game/W32ensnd.pod");
            ADD_FAILURE() << "no error raised";
        } catch (const LauncherError& error) {
            test::expectFileError(error.what(), c.what, folder / c.below, c.reason);
        }
        // The old archive must be intact whether the fault was found before the writing or during
        // it.
        EXPECT_EQ(folder.read("game/W32ensnd.pod"), oldTarget);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder / "game"), fs::directory_iterator()), 1); // no leftovers
    }
}

TEST(PodBuilder, PumpsOncePerEntryOfEveryFolderSearch)
{
    TempFolder folder;
    folder.write("newpod/f1", "1");
    folder.write("newpod/.h", "h");
    folder.write("newpod/A/a", "a");
    folder.write("newpod/.hidden/x", "x");
#ifdef _WIN32 // hidden by an attribute there (Wine gives it to dot names itself)
    // The hidden attribute is added to those the entry already has, since setting it alone would
    // clear the others.
    for (const char* hidden : {"newpod/.h", "newpod/.hidden"})
        SetFileAttributesW(fs::path(folder / hidden).c_str(), FILE_ATTRIBUTE_HIDDEN | GetFileAttributesW(fs::path(folder / hidden).c_str()));
#endif
    // Each stage opens a new counter and each advance adds to the latest one. A stage must
    // therefore come before the first advance, because back() on an empty vector is undefined.
    struct Counting : Progress {
        std::vector<std::pair<std::string, int>> stages; // name and advances
        void stage(const std::string& what, std::uint64_t) override { stages.emplace_back(what, 0); }
        void advance(std::uint64_t) override { ++stages.back().second; }
    } counting;
    BuildPod(folder / "newpod", folder / "out.pod", counting);
    ASSERT_EQ(counting.stages.size(), 2u);
    // Folder walk (mask 16: hidden entries are not returned): newpod gives f1 and A, A gives a.
    // File walk (everything): newpod gives f1, .h, A and .hidden, A gives a.
    EXPECT_EQ(counting.stages[0].second, 3 + 5);
    // Then one step for each file written.
    EXPECT_EQ(counting.stages[1], std::make_pair("Writing " + folder / "out.pod", 3));
}

TEST(PodBuilder, PackThenUnpackGivesBackEveryFileByteForByte)
{
    TempFolder folder;
    // A fixed seed makes the contents the same in every run, so a failure can be repeated.
    std::mt19937 random(20240611);
    std::map<std::string, std::string> files;
    // The sizes run from an empty file over a single byte to whole mebibytes, with one that is 3
    // bytes past a round size. Six sizes in six folders make 36 files.
    const std::size_t sizes[] = {0, 1, 255, 4096, (1 << 20) + 3, 3 << 20};
    const char* folders[] = {"", "EN/", "art/", "art/textures/", "art/textures/Skins/", "sounds/"};
    int n = 0;
    for (const char* sub : folders) {
        for (const std::size_t size : sizes) {
            std::string contents(size, '\0');
            for (char& c : contents)
                c = static_cast<char>(random());
            // The number goes on counting across the folders, from File0 to File35, so no two
            // files share a name even in different folders. A file unpacked into the wrong folder
            // cannot be mistaken for another.
            files[std::string(sub) + "File" + std::to_string(n++) + ".dat"] = contents;
        }
    }
    makeTree(folder, "source", files);
    BuildPod(folder / "source", folder / "round.pod");

    TPOD pod;
    ASSERT_TRUE(pod.Open(folder / "round.pod"));
    ASSERT_EQ(pod.count, files.size());
    pod.ExtractAllTo(folder / "unpacked");
    pod.Close();
    std::size_t found = 0;
    for (const auto& item : fs::recursive_directory_iterator(folder / "unpacked")) {
        if (!item.is_regular_file())
            continue;
        ++found;
        // generic_string uses "/" on Windows too, which the map's keys need in order to match.
        const std::string relative = fs::relative(item.path(), folder / "unpacked").generic_string();
        ASSERT_TRUE(files.contains(relative)) << relative;
        EXPECT_EQ(test::readFile(item.path().string()), files.at(relative)) << relative;
    }
    // Each unpacked file was found in the map, so equal numbers mean that none is missing.
    EXPECT_EQ(found, files.size());
}

TEST(PodBuilder, ALinkLoopEndsAndEveryRealFileIsPackedOnce)
{
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links need rights that a player's account does not have here";
#else
    TempFolder folder;
    folder.write("newpod/d/f.txt", "f");
    folder.write("shared/s.txt", "s");
    // A relative link is resolved from the folder that holds it: "up" leads from newpod/d back to
    // newpod, and "up2" one level higher, to the folder that holds newpod and shared. Following
    // either would come round to d again without end.
    fs::create_directory_symlink("..", folder / "newpod/d/up");
    fs::create_directory_symlink("../..", folder / "newpod/d/up2");
    fs::create_directory_symlink(folder / "shared", folder / "newpod/linked"); // a linked folder is packed
    BuildPod(folder / "newpod", folder / "out.pod");
    // f.txt and s.txt appear once each. Nothing is packed through "up" or "up2", although shared
    // can be reached by way of "up2" as well.
    EXPECT_EQ(folder.read("out.pod"), archiveBytes({{"d\\f.txt", "f"}, {"linked\\s.txt", "s"}}, test::launcherComment));
#endif
}

TEST(PodBuilder, ASubFolderThatCannotBeEnteredIsAnErrorAndNothingIsWritten)
{
    // Reading a folder without permissions fails only for users whom permissions bind, so
    // elsewhere the expected error would not occur.
    SKIP_UNLESS_FOLDER_PERMISSIONS_APPLY();
    TempFolder folder;
    folder.write("newpod/a.txt", "a");
    folder.write("newpod/locked/b.txt", "b");
    fs::permissions(folder / "newpod/locked", fs::perms::none);
    try {
        BuildPod(folder / "newpod", folder / "out.pod");
        FAIL() << "the folder was left out silently";
    } catch (const LauncherError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot pack folder \"" + folder / "newpod/locked" + "\". Permission denied");
    }
    // The readable a.txt is no reason to write an archive with part of the files: the error must
    // come before out.pod exists.
    EXPECT_FALSE(fs::exists(folder / "out.pod"));
}

TEST(PodBuilder, PacksFilesDeeperThanTheOldWindowsPathLimit)
{
    TempFolder folder;
    // The deepest file lies about 400 characters below the source: past Windows' old 260.
    const fs::path deepest = test::makeDeepTree(fs::path(folder / "newpod"), 6, 61);
    ASSERT_TRUE(test::existsDeep(deepest / "file.txt"));
    BuildPod(folder / "newpod", folder / "out.pod");
    TPOD pod;
    ASSERT_TRUE(pod.Open(folder / "out.pod"));
    // Every one of the six levels holds a file, so the count also shows that none was lost on the
    // way down.
    ASSERT_EQ(pod.count, 6u);
    // Folders are packed breadth first, so the last entry is the deepest. Six folder names of 61
    // characters with a separator each make 6 * 62 = 372, and "file.txt" brings the name to 380.
    EXPECT_GT(pod.entries.back().name.text().size(), 370u);
    pod.ExtractAllTo(folder / "unpacked");
    pod.Close();
    // The deepest folder's path relative to the source is repeated below "unpacked", so this
    // checks that unpacking copes with the same depth as packing.
    EXPECT_TRUE(test::existsDeep(fs::path(folder / "unpacked") / fs::relative(deepest, folder / "newpod") / "file.txt"));
}

} // namespace
} // namespace vk2l
