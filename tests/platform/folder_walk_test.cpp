/*
 * Drives FolderWalk over small trees built in a temporary folder and compares what it takes, in
 * order, with lists written out by hand. walkedFiles makes such a list by asking the walk for its
 * folders and handing each one back for its file names. The fault tests plant something the walk
 * cannot take and run two walks over the same tree: one must throw a LauncherError with an exact
 * text, the other must carry on and record what it left out. Links are checked through the walk's
 * result and through the folder identities that tell a loop from a new folder.
 */
#include "platform/fs/folder_walk.h"
#include "platform/errors/launcher_error.h"
#include "support/folder_link.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace vk2l {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Every file the walk takes, as "relative\name", in walk order.
std::vector<std::string> walkedFiles(FolderWalk& walk, const fs::path& root)
{
    std::vector<std::string> files;
    // files() gets the walk's own entry by reference, not a copy. An error from either call passes
    // through here, which the raising tests rely on.
    for (WalkedFolder& folder : walk.folders(root)) {
        for (const std::string& name : walk.files(folder))
            files.push_back((folder.relative / name).text());
    }
    return files;
}

TEST(FolderWalk, BreadthFirstInListingOrderWithoutHiddenFolders)
{
    TempFolder folder;
    // The names mix case on purpose: by byte value "B" sorts before "a", but the expected list has
    // a before B. A hidden file sits beside hidden folders at two depths, because the file must be
    // taken and the folders left out.
    for (const char* file : {"src/top.txt", "src/.hidden", "src/B/b.txt", "src/a/A1/a1.txt", "src/a/a.txt",
                             "src/.git/x", "src/B/.h/y"})
        folder.write(file, "x");
    FolderWalk walk("pack", WalkFaults::Raise, noProgress());
    // Breadth first puts a\A1\a1.txt last, after B\b.txt, although A1 lies inside a; a depth-first
    // walk would swap the two.
    EXPECT_EQ(walkedFiles(walk, folder / "src"),
              (std::vector<std::string>{".hidden", "top.txt", "a\\a.txt", "B\\b.txt", "a\\A1\\a1.txt"}));
}

TEST(FolderWalk, LinkLoopsEndAndEveryRealFileIsTakenOnce)
{
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links need rights that a player's account does not have here";
#else
    TempFolder folder;
    folder.write("mods/d/f.txt", "f");
    folder.write("elsewhere/shared/s.txt", "s");
    // A relative target resolves from the folder that holds the link, so ".." in mods/d means
    // mods, and "../d" below means mods/d.
    fs::create_directory_symlink("..", folder / "mods/d/up");        // a loop back to the root
    fs::create_directory_symlink("../d", folder / "mods/d/again");  // a loop to itself
    fs::create_directory_symlink(folder / "elsewhere/shared", folder / "mods/linked"); // a linked folder
    FolderWalk walk("pack", WalkFaults::Raise, noProgress());
    // The linked folder's file is listed under the link's name, since the real folder lies outside
    // the root.
    EXPECT_EQ(walkedFiles(walk, folder / "mods"), (std::vector<std::string>{"d\\f.txt", "linked\\s.txt"}));
#endif
}

// The walk takes a sub-folder's identity from its parent's listing where the system lists it:
// it must be what a look at the folder itself finds, or a loop would go on, or a real folder
// reached twice be taken for a loop. A link's listed index is the link's own: it is looked up.
TEST(FolderWalk, ASubFoldersIdentityFromItsParentsListingIsWhatItsOwnLookFinds)
{
    TempFolder folder;
    folder.write("root/plain/f.txt", "f");
    folder.write("root/plain/deeper/g.txt", "g");
    folder.write("elsewhere/h.txt", "h");
    const bool linked = test::makeFolderLink(folder / "elsewhere", folder / "root/linked");
    int compared = 0;
    // The second parent repeats the comparison one level down, with a parent that was itself a
    // sub-folder.
    for (const fs::path& parent : {fs::path(folder / "root"), fs::path(folder / "root/plain")}) {
        std::error_code error;
        const std::vector<FolderEntry> entries = listFolder(parent, ListDetail::Kinds, error);
        ASSERT_FALSE(error) << error.message();
        for (const FolderEntry& entry : entries) {
            if (entry.kind != EntryKind::Folder)
                continue;
            const fs::path path = parent / entry.name;
            // The parent's identity is passed in as well, and the result must equal a direct look
            // at the path.
            EXPECT_EQ(listedFolderIdentity(path, entry, fileIdentity(parent)), fileIdentity(path)) << entry.name;
            ++compared;
        }
    }
    // Counting keeps the loop from passing with nothing compared: plain and deeper make 2, and the
    // link, listed as a folder, makes 3.
    EXPECT_EQ(compared, linked ? 3 : 2);
    if (!linked)
        GTEST_SKIP() << "no folder link can be made here: only plain folders compared";
}

TEST(FolderWalk, WhatCannotBeTakenIsRaisedOrSkippedByName)
{
#ifdef _WIN32
    GTEST_SKIP() << "FIFOs, sockets and names with a backslash exist on POSIX file systems only";
#else
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> plant;
        // Must be the name that plant creates, as the path in the expected messages is built from
        // it.
        std::string planted;
        std::string reason;
    };
    const std::string badName = "The name holds a character that the game's paths cannot hold (\\, /, :, or a line break)";
    const Case cases[] = {
        {"a backslash", [](const fs::path& src) { test::writeFile(src / "a\\b.txt", "x"); }, "a\\b.txt", badName},
        {"a colon", [](const fs::path& src) { test::writeFile(src / "a:b", "x"); }, "a:b", badName},
        {"a line break", [](const fs::path& src) { test::writeFile(src / "a\r", "x"); }, "a\r", badName},
        {"a folder with a backslash", [](const fs::path& src) { fs::create_directories(src / "my\\dir"); }, "my\\dir", badName},
        {"a FIFO", [](const fs::path& src) { ::mkfifo((src / "pipe").c_str(), 0644); }, "pipe", "Not a regular file"},
        {"a socket",
         [](const fs::path& src) {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             const std::string path = (src / "sock").string();
             // Strictly less leaves room for the ending zero, which the zeroed address supplies
             // because copy() adds none.
             ASSERT_LT(path.size(), sizeof address.sun_path);
             path.copy(address.sun_path, path.size());
             // Binding creates the socket's entry in the folder, and the entry stays there after
             // the descriptor is closed.
             ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             ::close(fd);
         },
         "sock", "Not a regular file"},
        {"a dangling link", [](const fs::path& src) { fs::create_symlink("nowhere", src / "dangling"); }, "dangling",
         "Not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        folder.write("src/sub/ok.txt", "ok");
        c.plant(folder / "src/sub");
        const fs::path planted = fs::path(folder / "src/sub") / c.planted;
        // Chooses between "folder" and "file" in the expected message; a dangling link counts as a
        // file here.
        const bool isFolder = fs::is_directory(planted);

        FolderWalk raising("pack", WalkFaults::Raise, noProgress());
        try {
            walkedFiles(raising, folder / "src");
            FAIL() << "not refused";
        } catch (const LauncherError& error) {
            EXPECT_EQ(std::string(error.what()),
                      std::string(isFolder ? "Cannot pack folder \"" : "Cannot pack file \"") + planted.string() + "\". " + c.reason);
        }

        FolderWalk skipping("scan", WalkFaults::Skip, noProgress());
        // The good file beside the planted entry must still be taken, so a fault costs only the
        // entry itself.
        EXPECT_EQ(walkedFiles(skipping, folder / "src"), std::vector<std::string>{"sub\\ok.txt"});
        EXPECT_EQ(skipping.skipped(), std::vector<std::string>{planted.string() + ": " + c.reason});
    }
#endif
}

TEST(FolderWalk, ASubFolderThatCannotBeListedIsRaisedOrSkipped)
{
    SKIP_UNLESS_FOLDER_PERMISSIONS_APPLY();
    TempFolder folder;
    folder.write("src/ok.txt", "ok");
    folder.write("src/locked/inside.txt", "x");
    // With no permissions left the folder still shows in its parent's listing, but its own listing
    // fails.
    fs::permissions(folder / "src/locked", fs::perms::none);
    FolderWalk raising("pack", WalkFaults::Raise, noProgress());
    try {
        walkedFiles(raising, folder / "src");
        FAIL() << "an unreadable folder was left out silently";
    } catch (const LauncherError& error) {
        // The slash binds tighter than the plus, so the path is joined before the text around it
        // is added.
        EXPECT_EQ(std::string(error.what()), "Cannot pack folder \"" + folder / "src/locked" + "\". Permission denied");
    }
    FolderWalk skipping("scan", WalkFaults::Skip, noProgress());
    EXPECT_EQ(walkedFiles(skipping, folder / "src"), std::vector<std::string>{"ok.txt"});
    EXPECT_EQ(skipping.skipped().size(), 1u);
}

} // namespace
} // namespace vk2l
