// What a killed writer left is told from what it still holds, never from its process number: a
// number that was free may name another process by now, and one of another machine sharing the
// folder means nothing here.

#include "platform/fs/atomic_file.h"
#include "platform/fs/leftover_files.h"
#include "platform/fs/unique_handle.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace vk2l {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// A process number that names no process now (on Windows: one that cannot be a process's).
unsigned long goneProcess()
{
#ifdef _WIN32
    return 4'000'000'001ul;
#else
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    return static_cast<unsigned long>(gone);
#endif
}

// A number that names a running process, which did not write the file (a number reused).
unsigned long runningProcess()
{
#ifdef _WIN32
    return GetCurrentProcessId();
#else
    return static_cast<unsigned long>(::getppid());
#endif
}

// The hold a writer keeps on its temporary while it writes it.
UniqueHandle holdAsWriter(const fs::path& path, bool folder)
{
#ifdef _WIN32
    (void)folder;
    return UniqueHandle(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, 0, nullptr));
#else
    UniqueHandle fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0)));
    if (fd && ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
        return {};
    return fd;
#endif
}

TEST(LeftoverFiles, OnlyWhatNoWriterHoldsGoes)
{
    const unsigned long gone = goneProcess();
    const unsigned long running = runningProcess();
    const auto temporary = [](const std::string& target, unsigned long process) {
        return atomic_file_detail::temporaryName(target, process, 3);
    };
    const auto installFolder = [](unsigned long process) { return ".vk2l-install-" + std::to_string(process) + "-0"; };
    const struct {
        const char* fault;
        std::string name;
        bool folder;
        bool held;
        bool goes;
    } cases[] = {
        {"a killed writer's file, its number free", temporary("W32ENSND.POD", gone), false, false, true},
        {"a killed writer's file, its number another process's now", temporary("language.pod", running), false, false, true},
        {"a file being written here", temporary("VK2Launcher.reg", running), false, true, false},
        {"a file being written on another machine (its number names nothing here)", temporary("morva.ini", gone), false, true, false},
        {"the old target put aside by a replace, the target in place", atomic_file_detail::replacedName("W32ENSND.POD", gone, 0), false, false, true},
        {"the old target put aside, the target gone: it is the file", atomic_file_detail::replacedName("language.pod", gone, 0), false, false, false},
        {"a name of someone else's", ".notes.vk2l-draft", false, false, false},
        {"a name without the leading dot", "W32ENSND.POD.vk2l-12-0", false, false, false},
#ifndef _WIN32
        {"a killed install's folder, its number another process's now", installFolder(running), true, false, true},
        {"an install that runs on another machine", installFolder(gone), true, true, false},
        {"the player's old mod that a replacing install put aside", installFolder(gone) + "-replaced", true, false, false},
#else // an install folder is told by its process, which cannot hold a folder it renames into place
        {"a killed install's folder, its process gone", installFolder(gone), true, false, true},
        {"an install that runs", installFolder(running), true, true, false},
        {"the player's old mod that a replacing install put aside", installFolder(gone) + "-replaced", true, false, false},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        TempFolder root;
        root.write("W32ENSND.POD", "the target");
        const fs::path path = root / c.name;
        if (c.folder)
            root.write(c.name + "/art/a.tex", "12345");
        else
            root.write(c.name, "1234567");
        UniqueHandle hold;
#ifdef _WIN32
        // An install folder is held by its process, here the test's own: there is nothing to take.
        const bool takeHold = c.held && !c.folder;
#else
        const bool takeHold = c.held;
#endif
        if (takeHold) {
            hold = holdAsWriter(path, c.folder);
            ASSERT_TRUE(hold) << "the writer's hold could not be taken";
        }

        const std::vector<LeftoverFile> found = findLauncherTemporaries(root.path());
        const bool ours = c.goes || c.held;
        ASSERT_EQ(found.size(), ours ? 1u : 0u);
        if (ours) {
            EXPECT_EQ(found[0].path, path);
            EXPECT_EQ(found[0].bytes, c.folder ? 5u : 7u);
            EXPECT_EQ(found[0].inUse, c.held);
        }
        const std::vector<LeftoverFile> removed = removeLeftoverTemporaries(root.path());
        EXPECT_EQ(removed.size(), c.goes ? 1u : 0u);
        EXPECT_EQ(fs::exists(path), !c.goes);
        EXPECT_EQ(root.read("W32ENSND.POD"), "the target");
    }
}

#ifndef _WIN32
TEST(LeftoverFiles, ALinkNamedAsOursIsNotFollowed)
{
    TempFolder root;
    root.write("outside/language.pod", "the player's file");
    const std::string name = atomic_file_detail::temporaryName("language.pod", goneProcess(), 0);
    fs::create_symlink(root / "outside/language.pod", root / name);
    fs::create_directory_symlink(root / "outside", root / ".vk2l-install-1-0");
    removeLeftoverTemporaries(root.path());
    EXPECT_TRUE(fs::is_symlink(root / name));
    EXPECT_EQ(root.read("outside/language.pod"), "the player's file");
}
#endif

} // namespace
} // namespace vk2l
