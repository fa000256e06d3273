/*
 * Exercises the file layer on real files: path lookup that ignores letter case, single operations,
 * atomic replacement and plain streams. A typical case builds a small tree in a TempFolder, runs
 * one operation and then reads the tree back, so both the result and the state left on disk are
 * checked. Failures arrive by two routes: fileSize, the streams and the writer throw
 * LauncherError, while operations such as renameFile and copyFile return a FileOpResult whose
 * message says why. AtomicFileWriter is driven in a fixed order, construct, write to stream(),
 * commit(), and the target keeps its old contents until the commit.
 */
#include "platform/fs/atomic_file.h"
#include "platform/fs/file_ops.h"
#include "platform/fs/file_stream.h"
#include "platform/errors/launcher_error.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace vk2l {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

TEST(FileOps, ExistenceTestsTellFilesAndFoldersApart)
{
    TempFolder folder;
    folder.write("Game/morva2.exe", "MZ");
    folder.makeFolder("Game/vk2.exe");
    // Created as "Game" but asked for as "game", so the folder part of a path must be matched
    // without regard to case too, even on a case-sensitive file system.
    const fs::path game = fs::path(folder.path()) / "game";
    EXPECT_TRUE(fileExists(game / "MORVA2.EXE"));
    EXPECT_FALSE(fileExists(game / "vk2.exe")); // a folder does not count
    EXPECT_TRUE(directoryExists(game / "vk2.exe"));
    EXPECT_FALSE(directoryExists(game / "morva2.exe"));
    // An empty path is answered with false, not with an exception.
    EXPECT_FALSE(fileExists(""));
    EXPECT_FALSE(fileExists(game / "missing.exe"));
}

TEST(FileOps, FailuresCarryTheSystemsReasonAndThePath)
{
    TempFolder folder;
    const std::string missing = folder / "nothing.pod";
    try {
        // fileSize has no result object to carry a failure, so it has to throw; reaching the next
        // line means the error was lost.
        fileSize(missing);
        FAIL() << "no error raised";
    } catch (const LauncherError& error) {
        test::expectFileError(error.what(), "Cannot open file", missing, "No such file or directory");
    }

    // renameFile itself does not throw: the result converts to false and holds the message, and
    // only orThrow() turns it into a LauncherError. The message names the source, which is the
    // path that is missing.
    const FileOpResult rename = renameFile(missing, folder / "other.pod");
    EXPECT_FALSE(rename);
    test::expectFileError(rename.message, "Cannot rename file", missing, "No such file or directory");
    EXPECT_THROW(rename.orThrow(), LauncherError);

    EXPECT_FALSE(deleteFile(missing));
    folder.makeFolder("dir");
    EXPECT_FALSE(deleteFile(folder / "dir")); // never a folder
    EXPECT_TRUE(std::filesystem::is_directory(folder / "dir"));
    // An existing folder is a failure for createDir but a success for forceDirectories, so callers
    // that only need the folder to be there want the latter.
    EXPECT_FALSE(createDir(folder / "dir"));
    EXPECT_FALSE(createDir(folder / "a/b")); // one level only
    EXPECT_TRUE(forceDirectories(folder / "a/b"));
    EXPECT_TRUE(forceDirectories(folder / "a/b")); // fine when it exists
    EXPECT_FALSE(flushFolder(folder / "missing"));
}

TEST(FileOps, CopyReplacesTheTargetWholeAndKeepsItOnFailure)
{
    TempFolder folder;
    folder.write("short", "new");
    // The old contents are longer than the new: 31 characters against 3. Writing over them in
    // place without truncating would leave a tail, and the comparison with "new" would catch it.
    folder.write("target", "an older and much longer target");
    ASSERT_TRUE(copyFile(folder / "short", folder / "target"));
    EXPECT_EQ(folder.read("target"), "new");

    // The source is missing, so the copy must fail before the target is touched; the target still
    // holds "new" from the copy above.
    const FileOpResult failed = copyFile(folder / "missing", folder / "target");
    EXPECT_FALSE(failed);
    EXPECT_NE(failed.message.find(folder / "missing"), std::string::npos) << failed.message;
    EXPECT_EQ(folder.read("target"), "new");

    ::chmod((folder / "target").c_str(), 0444); // read-only, as Windows refuses to replace it
    // On POSIX a rename over a file asks only for write permission on its folder, so the refusal
    // of a read-only target has to come from an explicit check.
    EXPECT_FALSE(copyFile(folder / "short", folder / "target"));
    EXPECT_EQ(folder.read("target"), "new");
}

TEST(FileOps, WhatCanBeWrittenIsToldWithoutWritingAnything)
{
    TempFolder folder;
    folder.write("Game/language.pod", "language");
    folder.write("Game/read-only.pod", "kept");
    folder.write("Locked/x", "");
    fs::permissions(folder / "Game/read-only.pod", fs::perms::owner_write, fs::perm_options::remove);
    // A folder its owner may not write: root writes there anyway, the atomic writer would not.
    fs::permissions(folder / "Locked", fs::perms::owner_write, fs::perm_options::remove);
    struct Case {
        std::string path;
        bool writable;
        std::string error; // the start of the message
    };
    // In the expected texts / binds tighter than +, so the path is joined first and the quotes are
    // put around the whole of it. The last case shows that a missing file counts as not writable
    // even though its folder is writable.
    const std::vector<Case> cases = {
        {folder / "Game", true, ""},
        {folder / "GAME/LANGUAGE.POD", true, ""},
        {folder / "Game/read-only.pod", false, "Cannot replace file \"" + folder / "Game/read-only.pod" + "\""},
#ifndef _WIN32 // Windows keeps no read-only mark on a folder
        {folder / "Locked", false, "Cannot write to folder \"" + folder / "Locked" + "\""},
#endif
        {folder / "Game/missing.pod", false, "Cannot write to \"" + folder / "Game/missing.pod" + "\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const FileOpResult check = checkWritable(c.path);
        EXPECT_EQ(static_cast<bool>(check), c.writable) << check.message;
        // Only the start is compared, because the system's reason may follow. For writable cases
        // the expected text is empty, which any message starts with, so the line above decides
        // those.
        EXPECT_TRUE(check.message.starts_with(test::nativeSeparators(c.error))) << check.message;
    }
    // On POSIX, removing x needs write permission on Locked itself, so the owner gets full rights
    // back before the TempFolder goes.
    fs::permissions(folder / "Locked", fs::perms::owner_all);
}

TEST(FileOps, AFileKeepsItsIdentityWhenRenamedAndLosesItWhenReplaced)
{
    TempFolder folder;
    folder.write("Game/W32ENSND.POD", "sound");
    folder.write("other", "the language archive");
    // The identity belongs to the file and not to its name: it is taken under one spelling and
    // must be equal after the rename to another name.
    const auto sound = fileIdentity(folder / "Game/w32ensnd.pod");
    ASSERT_TRUE(sound);
    ASSERT_TRUE(renameFile(folder / "Game/W32ENSND.POD", folder / "Game/language.pod"));
    EXPECT_EQ(fileIdentity(folder / "Game/language.pod"), sound);
    EXPECT_TRUE(flushFolder(folder / "Game"));
    // copyFile puts a new file in the target's place instead of writing into the old one, so the
    // name stays while the identity changes.
    ASSERT_TRUE(copyFile(folder / "other", folder / "Game/language.pod"));
    EXPECT_NE(fileIdentity(folder / "Game/language.pod"), sound);
    EXPECT_FALSE(fileIdentity(folder / "Game/W32ENSND.POD"));
}

TEST(AtomicFile, OldTargetStaysUntilTheNewOneIsComplete)
{
    TempFolder folder;
    folder.write("morva.ini", "old");
    {
        // The inner scope ends the writer's life without a commit. The name differs in case from
        // morva.ini, so the writer must find the existing file rather than start a second one
        // beside it.
        AtomicFileWriter writer(folder / "MORVA.INI");
        writer.stream().write("half", 4);
        // Read while the writer is still open: the four bytes have gone to its stream, and the
        // target must not show them.
        EXPECT_EQ(folder.read("morva.ini"), "old");
        // No commit: as if an error had ended the write.
    }
    EXPECT_EQ(folder.read("morva.ini"), "old");
    {
        AtomicFileWriter writer(folder / "MORVA.INI");
        writer.stream().write("new", 3);
        writer.commit();
    }
    EXPECT_EQ(folder.read("morva.ini"), "new");
    // Neither write left anything behind, and the file kept its own name.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(AtomicFile, RefusesReadOnlyTargetsAndFolders)
{
    TempFolder folder;
    const std::string file = folder.write("ro/morva.ini", "old");
    const auto writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // The write bits of owner, group and others all go, so the file is read-only whoever asks. The
    // constructor must throw, before there is a stream to write to.
    fs::permissions(file, writable, fs::perm_options::remove); // the read-only attribute on Windows
    try {
        AtomicFileWriter writer(file);
        FAIL() << "a read-only file was replaced";
    } catch (const LauncherError& error) {
        test::expectFileError(error.what(), "Cannot create file", file, "Permission denied");
    }
    // The file is made writable again so that the next refusal can only come from its folder,
    // where the new file would have to be created.
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
#ifndef _WIN32 // Windows has no read-only folders: the attribute means something else there
    ::chmod((folder / "ro").c_str(), 0555);
    try {
        AtomicFileWriter writer(file);
        FAIL() << "a read-only folder was written";
    } catch (const LauncherError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot create file \"" + file + "\". Permission denied");
    }
#endif
    EXPECT_EQ(folder.read("ro/morva.ini"), "old");
}

TEST(AtomicFile, AReplacementKeepsTheAttributesAndWorksWhileTheGameReadsTheFileAndLeavesNothingWhenRefused)
{
#ifndef _WIN32
    GTEST_SKIP() << "hidden and system are attributes of Windows files (POSIX keeps the mode: see below)";
#else
    // The sharing mode decides the outcome: a reader that shares deletion lets its file be
    // replaced under it, while one that shares nothing blocks the replacement.
    const struct {
        const char* game;
        DWORD sharing;
        bool replaced;
    } cases[] = {
        {"the game reads its archive, letting others read, write and delete it",
         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, true},
        // The system's replace, left to itself, made a file of its own here ("rf1234.tmp").
        {"the game holds its archive without sharing it", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        TempFolder folder;
        const std::string target = folder.write("language.pod", "old");
        const std::string source = folder.write("new", "new contents");
        const std::wstring wide = fs::path(target).wstring();
        // Set before the file is opened below, since a handle that shares nothing could stand in
        // the way.
        SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
        const HANDLE game = CreateFileW(wide.c_str(), GENERIC_READ, c.sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(game, INVALID_HANDLE_VALUE);
        const FileOpResult copied = copyFile(source, target);
        // Closed before anything is read back: with sharing 0 the open handle would make the read
        // below fail.
        CloseHandle(game);
        EXPECT_EQ(bool(copied), c.replaced) << copied.message;
        EXPECT_EQ(folder.read("language.pod"), c.replaced ? "new contents" : "old");
        // Masked to the two bits under test, as the system may set others, such as the archive
        // bit. They must survive a refused copy as well as a successful one.
        EXPECT_EQ(GetFileAttributesW(wide.c_str()) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM),
                  DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM});
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.path()))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"language.pod", "new"})) << "nothing of the replace may stay";
    }
#endif
}

TEST(AtomicFile, ALinkedTargetIsReplacedWhereItPointsAndTheLinkStays)
{
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links need rights that a player's account does not have here";
#else
    TempFolder folder;
    folder.write("other disk/language.pod", "old");
    folder.makeFolder("game");
    // A relative link is resolved from the folder that holds it, here game, so ".." leads to the
    // temporary folder and then into "other disk".
    fs::create_symlink("../other disk/language.pod", folder / "game/language.pod");
    AtomicFileWriter writer(folder / "game/LANGUAGE.POD");
    // Paths compare element by element, without being normalised, so the ".." taken from the link
    // must still be in targetPath().
    EXPECT_EQ(writer.targetPath(), fs::path(folder / "game/../other disk/language.pod"));
    writer.stream().write("new", 3);
    writer.commit();
    // A rename onto the link's own name would have put a plain file in its place; the new contents
    // must go to the file it points to.
    EXPECT_TRUE(fs::is_symlink(folder / "game/language.pod"));
    EXPECT_EQ(folder.read("other disk/language.pod"), "new");
    EXPECT_EQ(fs::directory_iterator(folder / "other disk")->path().filename(), "language.pod"); // nothing else
#endif
}

TEST(AtomicFile, AReplacementKeepsTheModeOfTheFileItReplaces)
{
#ifdef _WIN32
    GTEST_SKIP() << "POSIX permissions";
#else
    TempFolder folder;
    const std::string file = folder.write("morva.ini", "old");
    ::chmod(file.c_str(), 0640);
    // The source is a fresh file with its own default mode, so 0640 on the target afterwards can
    // only have been carried over from the replaced file.
    ASSERT_TRUE(copyFile(folder.write("new", "new"), file));
    struct stat info;
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // st_mode also holds the file type; the mask 07777 leaves the permission bits with
    // set-user-ID, set-group-ID and sticky.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
#endif
}

#ifndef _WIN32
// Runs body in a child process that is then killed by signal, as a player closing the launcher
// or the system shutting down would; returns once it is gone.
void killedWhileWriting(int signalNumber, const std::function<void()>& body)
{
    // The child works on a copy of this process's memory, so an environment variable set in body
    // does not leak into the parent or into later cases.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        body();
        ::raise(signalNumber);
        ::_exit(0); // not reached when the signal ends the process
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // WTERMSIG has a meaning only when WIFSIGNALED is true, so this has to be settled first.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer was not killed, so nothing was tested";
    EXPECT_EQ(WTERMSIG(status), signalNumber);
}
#endif

TEST(AtomicFile, AWriterKilledHalfwayLeavesTheOldTargetAndNothingElse)
{
#ifdef _WIN32
    GTEST_SKIP() << "POSIX signals";
#else
    const struct {
        const char* how;
        int signalNumber;
        bool named; // a file system without unnamed files, where a named temporary file is used
    } cases[] = {
        {"SIGKILL, unnamed temporary file", SIGKILL, false},
        {"SIGTERM, unnamed temporary file", SIGTERM, false},
        {"SIGTERM, named temporary file", SIGTERM, true},
        {"SIGINT, named temporary file", SIGINT, true},
        {"SIGHUP, named temporary file", SIGHUP, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        TempFolder folder;
        folder.write("game/W32ENSND.POD", "old archive");
        killedWhileWriting(c.signalNumber, [&] {
            if (c.named)
                ::setenv("VK2L_NAMED_TEMPORARIES", "1", 1);
            AtomicFileWriter writer(folder / "game/W32ENSND.POD");
            // 1 << 20 characters is 1 MiB.
            const std::string half(1 << 20, 'x');
            writer.stream().write(half.data(), half.size());
            writer.stream().sync();
        });
        EXPECT_EQ(folder.read("game/W32ENSND.POD"), "old archive");
        // One entry means that only the archive is there, with no temporary file beside it.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder / "game"), {}), 1);
    }
#endif
}

TEST(AtomicFile, TheNextWriteRemovesTemporaryFilesThatNoWriterHolds)
{
#ifdef _WIN32
    GTEST_SKIP() << "process numbers of POSIX";
#else
    const pid_t gone = ::fork();
    // The child leaves with _exit, so it runs no exit handlers and flushes no buffers copied from
    // the test. Its number is free only after waitpid has collected it.
    if (gone == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone); // its number now names no process
    TempFolder folder;
    folder.write("morva.ini", "old");
    const std::string stale = ".morva.ini.vk2l-" + std::to_string(gone) + "-3";
    // A number that names a running process, which is not the writer: the number was reused.
    const std::string reused = ".morva.ini.vk2l-" + std::to_string(::getppid()) + "-1";
    // Held as its writer holds it: a writer on another machine, whose number means nothing here.
    const std::string writing = ".morva.ini.vk2l-" + std::to_string(gone) + "-0";
    folder.write(stale, "debris");
    folder.write(reused, "debris of a writer whose number another process has now");
    folder.write(writing, "another launcher is writing this");
    folder.write(".notes.vk2l-draft", "not ours");
    const int held = ::open((folder / writing).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    // flock locks belong to the open file and not to the process, so this lock also counts against
    // the writer below, though both run in one process. LOCK_NB makes the call fail at once
    // instead of waiting.
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    // The lock is held from before the writer is constructed until after its commit, so it covers
    // whichever of these steps clears old files away.
    AtomicFileWriter writer(folder / "morva.ini");
    writer.stream().write("new", 3);
    writer.commit();
    ::close(held);

    EXPECT_FALSE(fs::exists(folder / stale));
    // The lock decides, not the number: this file goes although its number names a running
    // process, and the locked one below stays although its number names none.
    EXPECT_FALSE(fs::exists(folder / reused));
    EXPECT_TRUE(fs::exists(folder / writing));
    // This name carries no pair of numbers after the marker, so it is not taken for a temporary
    // file.
    EXPECT_TRUE(fs::exists(folder / ".notes.vk2l-draft"));
    EXPECT_EQ(folder.read("morva.ini"), "new");
#endif
}

TEST(AtomicFile, TemporaryNamesTellTheirOwner)
{
    using atomic_file_detail::temporaryName;
    using atomic_file_detail::temporaryOwner;
    EXPECT_EQ(temporaryName("W32ENSND.POD", 4242, 7), ".W32ENSND.POD.vk2l-4242-7");
    EXPECT_EQ(temporaryOwner(".W32ENSND.POD.vk2l-4242-7"), 4242u);
    // The last marker counts: here the file's own name is "a.vk2l-b", and the owner is read from
    // "12-0".
    EXPECT_EQ(temporaryOwner(".a.vk2l-b.vk2l-12-0"), 12u);
    // In order: no leading dot, no numbers, no second number, an empty second number, a letter for
    // the owner, and a letter after the second number. Each must give no owner, so that a user's
    // file is not mistaken for debris.
    for (const char* other : {"W32ENSND.POD.vk2l-4242-7", ".x.vk2l-", ".x.vk2l-12", ".x.vk2l-12-", ".x.vk2l-a-1", ".x.vk2l-1-2x"})
        EXPECT_FALSE(temporaryOwner(other).has_value()) << other;
}

TEST(FileStream, ReadsCopiesAndReportsAnEarlyEnd)
{
    TempFolder folder;
    std::string big(3 << 20, '\0');
    // Byte i is the low byte of 7 * i, so byte 5 is 35. Neighbouring bytes differ, and a copy that
    // starts one byte off would show.
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7);
    folder.write("big", big);
    {
        FileStream in = FileStream::openRead(folder / "big");
        FileStream out = FileStream::createExclusive(folder / "copy", 0644);
        out.write("head", 4);
        in.seek(5);
        out.copyFrom(in, big.size() - 5);
        // The input moves from 5 to its end. The output holds 4 bytes of "head" plus size - 5
        // copied ones, which is size - 1: 3145727 for the 3145728 bytes of big.
        EXPECT_EQ(in.position(), big.size());
        EXPECT_EQ(out.position(), big.size() - 1);
        // Running out of input is an error and not a short copy, so a caller cannot take a
        // truncated file for a complete one.
        EXPECT_THROW(out.copyFrom(in, 1), LauncherError); // nothing left to copy
    }
    // Both streams were closed by the end of the scope, so what is read here is the finished file.
    EXPECT_EQ(folder.read("copy"), "head" + big.substr(5));
    // POSIX lets a folder be opened for reading, so the refusal needs a check of the file's type.
    EXPECT_THROW(FileStream::openRead(folder.path()), LauncherError); // a folder is no file
}

TEST(FileStream, AFifoIsRefusedWithoutWaitingForAWriter)
{
#ifdef _WIN32
    GTEST_SKIP() << "FIFOs in folders exist on POSIX file systems only";
#else
    TempFolder folder;
    ::mkfifo((folder / "pipe").c_str(), 0644);
    try {
        // An ordinary blocking open of a FIFO for reading waits until someone opens it for
        // writing. Nobody does here, so the test would hang rather than fail.
        FileStream::openRead(folder / "pipe");
        FAIL() << "a FIFO was opened as a file";
    } catch (const LauncherError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot open file \"" + folder / "pipe" + "\". Not a regular file");
    }
#endif
}

} // namespace
} // namespace vk2l
