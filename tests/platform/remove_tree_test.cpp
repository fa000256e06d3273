/*
 * Builds folder trees that are awkward to delete, runs RemoveTree on them and checks both what is
 * gone and what had to stay. The table of tree shapes feeds one test, which surrounds each tree
 * with files that must survive; the other tests cover a single situation each, such as a link, a
 * mount point or a file that cannot be deleted. Failures are expected as a LauncherError that
 * names the path concerned. Some situations need rights or a file system that the machine may not
 * offer, and those tests skip themselves.
 */
#include "platform/fs/remove_tree.h"
#include "platform/errors/launcher_error.h"
#include "support/deep_tree.h"
#include "support/folder_link.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vk2l {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// One shape of tree. The test makes an empty "tree" and the files around it before it calls make,
// so make only adds what is special and may link to outside/keep.txt.
struct TreeCase {
    const char* kind;
    std::function<void(const TempFolder&)> make; // builds below "tree"
};

// Read-only for its owner (on Windows: the read-only attribute).
void readOnly(const std::string& path)
{
    // Takes away the three write permissions and leaves the others alone. On POSIX, deleting an
    // entry needs write permission on the folder that holds it, so a read-only folder protects its
    // contents until the removal gives that permission back.
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write, fs::perm_options::remove);
}

const TreeCase treeCases[] = {
    {"empty folder", [](const TempFolder&) {}},
    {"read-only files and folders, nested",
     [](const TempFolder& f) {
         f.write("tree/a.txt", "a");
         f.write("tree/sub/b.txt", "b");
         f.write("tree/sub/deeper/c.txt", "c");
         // The permissions change only after every file is written, because a folder without write
         // permission takes no new entries from an ordinary user.
         readOnly(f / "tree/a.txt");
         readOnly(f / "tree/sub/deeper/c.txt");
         readOnly(f / "tree/sub/deeper");
         readOnly(f / "tree/sub");
         readOnly(f / "tree");
     }},
#ifndef _WIN32
    {"a folder its owner cannot even read",
     [](const TempFolder& f) {
         // With mode 0 the folder can be neither listed nor entered, so the removal has to change
         // its mode before it can find x inside.
         f.write("tree/locked/x", "x");
         ::chmod((f / "tree/locked").c_str(), 0);
     }},
#endif
    {"hidden files and folders",
     [](const TempFolder& f) {
         f.write("tree/.hidden", "h");
         f.write("tree/.folder/.inner", "i");
         f.write("tree/.folder/plain", "p");
     }},
    {"many files in one folder",
     [](const TempFolder& f) {
         // A removal that deletes while it is still listing the folder could pass over entries.
         // With 500 of them a gap would show, since the folder could not be removed afterwards.
         for (int i = 0; i < 500; ++i)
             f.write("tree/many/f" + std::to_string(i), "");
     }},
#ifndef _WIN32
    {"links to things outside, and a dangling one",
     [](const TempFolder& f) {
         // A link must be deleted as an entry of its own. Following to-folder or to-file would
         // destroy outside/keep.txt, and the link to "nowhere" has no target to ask about at all.
         f.write("tree/sub/own.txt", "own");
         fs::create_directory_symlink(f / "outside", f / "tree/to-folder");
         fs::create_symlink(f / "outside/keep.txt", f / "tree/sub/to-file");
         fs::create_symlink(f / "nowhere", f / "tree/dangling");
     }},
#endif

};

TEST(RemoveTree, RemovesEveryKindOfTreeAndNothingBesideIt)
{
    for (const TreeCase& c : treeCases) {
        SCOPED_TRACE(c.kind);
        TempFolder folder;
        folder.write("sibling.txt", "stays");
        folder.write("outside/keep.txt", "stays");
        folder.makeFolder("tree");
        c.make(folder);
        RemoveTree(folder / "tree");
        // symlink_status looks at the entry itself. A plain exists follows links and would report
        // a leftover dangling link as gone.
        EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "tree")));
        EXPECT_EQ(folder.read("sibling.txt"), "stays");
        EXPECT_EQ(folder.read("outside/keep.txt"), "stays");
    }
}

TEST(RemoveTree, TakesAPathInAnyCase)
{
    TempFolder folder;
    folder.write("Mod/World/skin.tex", "s");
    folder.write("Mod/readme.txt", "r");
    // On a file system that distinguishes case there is no "world", so RemoveTree has to match the
    // name with the existing "World" first. The file beside it shows that the match did not reach
    // the parent.
    RemoveTree(fs::path(folder / "Mod") / "world");
    EXPECT_FALSE(fs::exists(folder / "Mod/World"));
    EXPECT_TRUE(fs::exists(folder / "Mod/readme.txt"));
}

TEST(RemoveTree, APathThatIsALinkLosesOnlyTheLink)
{
    TempFolder folder;
    folder.write("real/inside.txt", "stays");
    if (!test::makeFolderLink(folder / "real", folder / "newpod"))
        GTEST_SKIP() << "this system cannot make a link to a folder here";
    RemoveTree(folder / "newpod");
    // The check is made on the link itself, and the next line then looks into the folder it led
    // to, whose file must still be there.
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "newpod")));
    EXPECT_EQ(folder.read("real/inside.txt"), "stays");
}

TEST(RemoveTree, RefusesWhatIsNotAnExistingFolder)
{
    TempFolder folder;
    folder.write("file.txt", "stays");
    const struct {
        std::string path;
        // The system's own words for the failure, as POSIX gives them; expectFileError receives
        // them with the action and the path.
        std::string posixReason;
    } cases[] = {
        {folder / "missing", "No such file or directory"},
        {folder / "file.txt", "Not a directory"},
    };
    for (const auto& c : cases) {
        try {
            RemoveTree(c.path);
            ADD_FAILURE() << "no error raised for " << c.path;
        } catch (const LauncherError& error) {
            test::expectFileError(error.what(), "Cannot remove folder", c.path, c.posixReason);
        }
    }
    EXPECT_EQ(folder.read("file.txt"), "stays");
}

// A tree deeper than the longest path the system takes, and deeper than the number of folders
// the removal keeps open at once, some of its levels read-only.
TEST(RemoveTree, RemovesTreesDeeperThanAnyPath)
{
#ifdef _WIN32
    // Far past the 260 characters of Windows' old calls (8 levels of 61 and more).
    TempFolder folder;
    const fs::path deepest = test::makeDeepTree(fs::path(folder / "deep"), 12, 60);
    ASSERT_TRUE(test::existsDeep(deepest / "file.txt"));
    RemoveTree(folder / "deep");
    EXPECT_FALSE(test::existsDeep(fs::path(folder / "deep")));
#else
    TempFolder folder;
    folder.makeFolder("deep");
    const std::string name(60, 'd');
    // The tree is built from an open descriptor downwards, with each call naming just one entry
    // relative to it. A full path of this length would be refused by the system.
    int fd = ::open((folder / "deep").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    const int depth = 200; // 200 * 61 characters, beyond PATH_MAX
    for (int level = 0; level < depth; ++level) {
        // Each round puts a file and the next folder into the current one, opens that folder and
        // steps into it. The innermost folder therefore stays empty.
        ASSERT_EQ(::mkdirat(fd, name.c_str(), 0777), 0);
        const int file = ::openat(fd, "file", O_WRONLY | O_CREAT, 0444);
        ASSERT_GE(file, 0);
        ::close(file);
        const int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
        ASSERT_GE(next, 0);
        // Levels 5, 15, 25 and so on up to 195 become read-only, 20 folders in all. This waits
        // until the level's file and subfolder exist, because neither could be created afterwards.
        if (level % 10 == 5)
            ::fchmod(fd, 0555);
        ::close(fd);
        // Only the descriptor of the level just reached is carried on, so building 200 levels does
        // not use up the process's open files.
        fd = next;
    }
    ::close(fd);
    RemoveTree(folder / "deep");
    EXPECT_FALSE(fs::exists(folder / "deep"));
#endif
}

TEST(RemoveTree, AFileThatCannotBeDeletedStopsTheRemoval)
{
    TempFolder folder;
    const std::string locked = folder.write("tree/sub/locked.bin", "locked");
#ifdef _WIN32
    // Held open by another program that lets nobody delete it meanwhile, as a running game may.
    const HANDLE held = CreateFileW(fs::path(locked).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    // The handle shares reading but not deleting, so Windows refuses to delete the file for as
    // long as the handle is open.
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    try {
        RemoveTree(folder / "tree");
        ADD_FAILURE() << "no error raised";
    } catch (const LauncherError& error) {
        test::expectFileError(error.what(), "Cannot delete file", locked, "");
    }
    CloseHandle(held);
    EXPECT_EQ(folder.read("tree/sub/locked.bin"), "locked");
#else
    const int fd = ::open(locked.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    int flags = 0;
    // The present flags are read first and the immutable bit is added to them, so the other flags
    // keep their values. Linux lets nobody delete an immutable file, not even root, but setting
    // the flag takes a privilege that ordinary users lack; they reach the skip below.
    const bool immutable = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0
                        && (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    if (!immutable) {
        ::close(fd);
        GTEST_SKIP() << "this file system or user cannot make a file undeletable";
    }
    try {
        RemoveTree(folder / "tree");
        ADD_FAILURE() << "no error raised";
    } catch (const LauncherError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot delete file \"" + locked + "\". Operation not permitted");
    }
    EXPECT_EQ(folder.read("tree/sub/locked.bin"), "locked");
    // The flag has to be cleared again before the test ends, or the temporary folder could not be
    // deleted.
    flags &= ~FS_IMMUTABLE_FL;
    ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    ::close(fd);
#endif
}

TEST(RemoveTree, AMountPointIsEmptiedButNeverRemoved)
{
#ifdef _WIN32
    GTEST_SKIP() << "mounting a folder needs an administrator here";
#else
    TempFolder folder;
    folder.makeFolder("mounted");
    if (::mount("vk2l-test", (folder / "mounted").c_str(), "tmpfs", 0, nullptr) != 0)
        GTEST_SKIP() << "mounting needs privileges this run does not have";
    // Declared after the folder and therefore destroyed before it, so the mount is gone by the
    // time the folder is cleaned up, also when a check fails. MNT_DETACH takes the mount out of
    // the tree at once, even if something still uses it.
    struct Unmount {
        std::string path;
        ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
    } unmount{folder / "mounted"};
    // Both files are written after the mount and so lie in the mounted file system, not in the
    // folder underneath.
    folder.write("mounted/a.txt", "a");
    folder.write("mounted/sub/b.txt", "b");

    // The system refuses to remove a folder that something is mounted on. RemoveTree is expected
    // to return without an error here, with the contents deleted and the folder left.
    RemoveTree(folder / "mounted");
    EXPECT_TRUE(fs::is_directory(folder / "mounted"));
    EXPECT_TRUE(fs::is_empty(folder / "mounted"));
#endif
}

} // namespace
} // namespace vk2l
