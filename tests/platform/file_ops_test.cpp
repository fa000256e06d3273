#include "platform/atomic_file.h"
#include "platform/file_ops.h"
#include "platform/file_stream.h"
#include "platform/launcher_error.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace vk2l {
namespace {

using test::TempFolder;

TEST(FileOps, ExistenceTestsTellFilesAndFoldersApart)
{
    TempFolder folder;
    folder.write("Game/morva2.exe", "MZ");
    folder.makeFolder("Game/vk2.exe");
    EXPECT_TRUE(fileExists(folder.path() + "\\game\\MORVA2.EXE"));
    EXPECT_FALSE(fileExists(folder.path() + "\\game\\vk2.exe")); // a folder does not count
    EXPECT_TRUE(directoryExists(folder.path() + "\\game\\vk2.exe"));
    EXPECT_FALSE(directoryExists(folder.path() + "\\game\\morva2.exe"));
    EXPECT_FALSE(fileExists(""));
    EXPECT_FALSE(fileExists("\\morva2.exe"));
}

TEST(FileOps, FailuresCarryTheSystemsReasonAndThePath)
{
    TempFolder folder;
    const std::string missing = folder.path() + "/nothing.pod";
    try {
        fileSize(missing);
        FAIL() << "no error raised";
    } catch (const LauncherError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot open file \"" + missing + "\". No such file or directory");
    }

    const FileOpResult rename = renameFile(missing, folder / "other.pod");
    EXPECT_FALSE(rename);
    EXPECT_EQ(rename.message, "Cannot rename file \"" + missing + "\". No such file or directory");
    EXPECT_THROW(rename.orThrow(), LauncherError);

    EXPECT_FALSE(deleteFile(missing));
    folder.makeFolder("dir");
    EXPECT_FALSE(deleteFile(folder / "dir")); // never a folder
    EXPECT_TRUE(std::filesystem::is_directory(folder / "dir"));
    EXPECT_FALSE(createDir(folder / "dir"));
    EXPECT_FALSE(createDir(folder / "a/b")); // one level only
    EXPECT_TRUE(forceDirectories(folder / "a/b"));
    EXPECT_TRUE(forceDirectories(folder / "a/b")); // fine when it exists
    EXPECT_FALSE(setCurrentDir(folder / "missing"));
}

TEST(FileOps, CopyReplacesTheTargetWholeAndKeepsItOnFailure)
{
    TempFolder folder;
    folder.write("short", "new");
    folder.write("target", "an older and much longer target");
    ASSERT_TRUE(copyFile(folder / "short", folder / "target"));
    EXPECT_EQ(folder.read("target"), "new");

    const FileOpResult failed = copyFile(folder / "missing", folder / "target");
    EXPECT_FALSE(failed);
    EXPECT_NE(failed.message.find(folder / "missing"), std::string::npos) << failed.message;
    EXPECT_EQ(folder.read("target"), "new");

    ::chmod((folder / "target").c_str(), 0444); // read-only, as Windows refuses to replace it
    EXPECT_FALSE(copyFile(folder / "short", folder / "target"));
    EXPECT_EQ(folder.read("target"), "new");
}

TEST(FileOps, CurrentFolderGoesAndComesBack)
{
    TempFolder folder;
    folder.makeFolder("Launcher");
    test::CurrentFolderGuard guard;
    ASSERT_TRUE(setCurrentDir(folder.path() + "\\launcher"));
    EXPECT_EQ(getCurrentDir(), std::filesystem::canonical(folder / "Launcher").string());
}

TEST(AtomicFile, OldTargetStaysUntilTheNewOneIsComplete)
{
    TempFolder folder;
    folder.write("morva.ini", "old");
    {
        AtomicFileWriter writer(folder / "MORVA.INI");
        writer.stream().write("half", 4);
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
    ::chmod(file.c_str(), 0444);
    EXPECT_THROW(AtomicFileWriter{file}, LauncherError);
    ::chmod(file.c_str(), 0644);
    ::chmod((folder / "ro").c_str(), 0555);
    try {
        AtomicFileWriter writer(file);
        FAIL() << "a read-only folder was written";
    } catch (const LauncherError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot create file \"" + file + "\". Permission denied");
    }
    EXPECT_EQ(folder.read("ro/morva.ini"), "old");
}

TEST(FileStream, ReadsCopiesAndReportsAnEarlyEnd)
{
    TempFolder folder;
    std::string big(3 << 20, '\0');
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7);
    folder.write("big", big);
    {
        FileStream in = FileStream::openRead(folder / "big");
        FileStream out = FileStream::create(folder / "copy");
        out.write("head", 4);
        in.seek(5);
        out.copyFrom(in, big.size() - 5);
        EXPECT_EQ(in.position(), big.size());
        EXPECT_EQ(out.position(), big.size() - 1);
        EXPECT_THROW(out.copyFrom(in, 1), LauncherError); // nothing left to copy
    }
    EXPECT_EQ(folder.read("copy"), "head" + big.substr(5));
    EXPECT_THROW(FileStream::openRead(folder.path()), LauncherError); // a folder is no file
}

} // namespace
} // namespace vk2l
