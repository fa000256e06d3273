/*
 * Runs the built vk2l-pod program as a separate process and checks what a user sees: exit status,
 * standard output, standard error and the files left behind. Most tests go through runTool, which
 * starts the program and returns its status and captured output. The test that kills a pack forks
 * by itself, because it needs the process id while the program is still running. Exit status 0
 * means success, 1 a problem with an archive, file or folder, and 2 a wrong command line.
 */
#include "support/archive_bytes.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#ifndef _WIN32
#include <chrono>
#include <csignal>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace vk2l {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

using ToolRun = test::ProgramRun;

// Runs the real vk2l-pod, built beside the tests, with its output caught in files of the test
// folder, in the current folder or in workingFolder.
ToolRun runTool(const TempFolder& folder, std::vector<std::string> arguments, const std::string& workingFolder = {})
{
    // The list is taken by value, so the program's path can go in front without changing the
    // caller's arguments.
    arguments.insert(arguments.begin(), test::siblingProgram("vk2l-pod"));
    return test::runProgram(arguments, folder.path(), workingFolder);
}

// Each command works on the result of the pack before it, so a failed pack makes the later checks
// fail too.
TEST(PodTool, PackVerifyListAndUnpackRoundTrip)
{
    TempFolder folder;
    folder.write("mod/readme.txt", "read me");
    folder.write("mod/EN/lang.txt", "english");
    folder.write("mod/art/x.tex", std::string(70000, 't'));

    ToolRun run = runTool(folder, {"pack", folder / "mod", folder / "mod.pod"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The operator / binds tighter than +, so the path is complete before the text is joined on.
    // The size is 288 for the header, 70014 of content, 3 records of 20 bytes and 33 bytes of
    // names: 70395.
    EXPECT_EQ(run.out, "packed 3 files into " + folder / "mod.pod" + " (70395 bytes)\n");

    run = runTool(folder, {"verify", folder / "mod.pod"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, folder / "mod.pod" + ": sound version-3 archive, 3 entries, 70395 bytes\n");

    run = runTool(folder, {"list", folder / "mod.pod"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The columns are size, offset and name. The first content follows the 288-byte header, and
    // each offset is the previous one plus its size: 288 + 7 = 295, 295 + 70000 = 70295. Files of
    // the top folder come first, and art stands before EN, which plain byte order would reverse.
    EXPECT_EQ(run.out, "         7        288  readme.txt\n"
                       "     70000        295  art\\x.tex\n"
                       "         7      70295  EN\\lang.txt\n");

    // Neither out nor nested exists yet, so unpack has to create the missing parent as well.
    run = runTool(folder, {"unpack", folder / "mod.pod", folder / "out/nested"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(folder.read("out/nested/readme.txt"), "read me");
    EXPECT_EQ(folder.read("out/nested/EN/lang.txt"), "english");
    EXPECT_EQ(folder.read("out/nested/art/x.tex"), std::string(70000, 't'));
}

// A relative target is meant from the folder the program was started in. Had it been resolved
// inside the folder being packed, the archive would appear as mod/out.pod.
TEST(PodTool, PacksARelativeTargetBesideTheCaller)
{
    TempFolder folder;
    folder.write("mod/a.txt", "a");
    const ToolRun run = runTool(folder, {"pack", "mod", "out.pod"}, folder.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::is_regular_file(folder / "out.pod"));
    EXPECT_FALSE(fs::exists(folder / "mod/out.pod"));
}

// On POSIX systems a backslash is an ordinary character in a file name, yet inside an archive it
// separates folders. Paths given on the command line must therefore not be split at it, while
// sub/c.txt is stored as sub\c.txt.
TEST(PodTool, FoldersNamedWithABackslashAreOrdinaryFolders)
{
#ifdef _WIN32
    GTEST_SKIP() << "a backslash separates folders on this system";
#else
    TempFolder folder;
    folder.write("my\\dir/src/a.txt", "a");
    folder.write("my\\dir/src/sub/c.txt", "c");
    const std::string inside = folder / "my\\dir";

    // Packing from inside the folder, and into it.
    ToolRun run = runTool(folder, {"pack", folder / "my\\dir/src", folder / "my\\dir/out.pod"});
    EXPECT_EQ(run.status, 0) << run.err;
    run = runTool(folder, {"verify", folder / "my\\dir/out.pod"});
    EXPECT_EQ(run.status, 0) << run.err;
    // Compares the archive byte for byte, so the folder my\dir must not have left a trace in the
    // entry names.
    EXPECT_EQ(folder.read("my\\dir/out.pod"),
              test::archiveBytes({{"a.txt", "a"}, {"sub\\c.txt", "c"}}, test::launcherComment));
    run = runTool(folder, {"pack", "src", "../here.pod"}, inside);
    EXPECT_EQ(run.status, 0) << run.err;
    // The target is echoed as it was typed, not as a full path. The size is 288 + 2 + 40 + 16 =
    // 346 bytes.
    EXPECT_EQ(run.out, "packed 2 files into ../here.pod (346 bytes)\n");
    run = runTool(folder, {"unpack", folder / "here.pod", folder / "my\\dir/unpacked"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(folder.read("my\\dir/unpacked/sub/c.txt"), "c");
#endif
}

// Also fixes the exact wording, as the whole of standard error is compared, not a part of it.
TEST(PodTool, FailuresGiveOneLineOnStandardErrorAndAnExitStatus)
{
    TempFolder folder;
    folder.write("seven.pod", "POD3abc");
    folder.write("old.pod", std::string("POD2") + std::string(300, '\0'));
    // The contents end at 289 and the single record needs 20 bytes, up to 309, so a cut at 300
    // falls inside the directory.
    folder.write("cut.pod", test::archiveBytes({{"a.txt", "a"}}, "").substr(0, 300));
    std::string damaged = test::archiveBytes({{"a.txt", "a"}}, test::launcherComment);
    // Plants two faults, this word and the first letter below. The expected line spells out the
    // ident and only counts the other. Reading alone looks just at the fourth byte, so verify is
    // the stricter check.
    test::putWord(damaged, 92, 5);
    damaged[0] = 'X';
    folder.write("damaged.pod", damaged);
    folder.write("sneaky.pod", test::archiveBytes({{"..\\up.txt", "x"}, {"ok.txt", "ok"}}, test::launcherComment));

    struct FileError {
        std::string what, path, posixReason; // the system's own words, compared on POSIX only
    };
    // Each case fills either err or fileError. The unpack of sneaky.pod reports its skipped entry
    // on standard error and still ends with 0, as skipping is not a failure.
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string err;             // the whole line on standard error ...
        std::optional<FileError> fileError; // ... or "vk2l-pod: " and a file error
    } cases[] = {
        {{"list", folder / "seven.pod"}, 1,
         "vk2l-pod: " + folder / "seven.pod" + ": too short to be a POD archive (fewer than 8 bytes)\n", {}},
        {{"verify", folder / "old.pod"}, 1,
         "vk2l-pod: " + folder / "old.pod" + ": a version-2 POD archive; only version 3 is read\n", {}},
        {{"unpack", folder / "cut.pod", folder / "out"}, 1,
         "vk2l-pod: " + folder / "cut.pod" + ": cut short: the directory runs past the end of the file\n", {}},
        {{"verify", folder / "damaged.pod"}, 1,
         "vk2l-pod: " + folder / "damaged.pod" + ": ident is \"XOD3\", not \"POD3\" (and 1 more problems)\n", {}},
        {{"list", folder / "missing.pod"}, 1, "", FileError{"Cannot open file", folder / "missing.pod", "No such file or directory"}},
        {{"pack", folder / "missing", folder / "x.pod"}, 1, "",
         FileError{"Cannot enter folder", folder / "missing", "No such file or directory"}},
        {{"unpack", folder / "sneaky.pod", folder / "sneaky"}, 0,
         "vk2l-pod: skipped entry \"..\\up.txt\": empty, absolute, outside the folder or a device name\n", {}},
        {{"list"}, 2, "vk2l-pod: list takes 1 argument (see vk2l-pod --help)\n", {}},
        {{}, 2, "vk2l-pod: no command given (see vk2l-pod --help)\n", {}},
        {{"shrink", "x"}, 2, "vk2l-pod: unknown command \"shrink\" (see vk2l-pod --help)\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? std::string("no arguments") : c.arguments[0]);
        const ToolRun run = runTool(folder, c.arguments);
        EXPECT_EQ(run.status, c.status);
        if (!c.fileError) {
            EXPECT_EQ(run.err, c.err);
            continue;
        }
        ASSERT_TRUE(run.err.starts_with("vk2l-pod: ") && run.err.ends_with("\n")) << run.err;
        // Takes off the ten characters of "vk2l-pod: " and the final newline, eleven in all,
        // leaving the bare file error.
        test::expectFileError(run.err.substr(10, run.err.size() - 11), c.fileError->what, c.fileError->path,
                              c.fileError->posixReason);
    }
    EXPECT_FALSE(fs::exists(folder / "up.txt"));
    EXPECT_EQ(folder.read("sneaky/ok.txt"), "ok");
}

#ifndef _WIN32
// Whether the pack has started its archive: an unnamed file of its own in the target's folder,
// or a named temporary file there.
bool writingArchive(pid_t pack, const fs::path& targetFolder)
{
    std::error_code gone;
    // If the process has already ended, opening the folder sets the error code and the loop runs
    // over nothing instead of throwing.
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pack) + "/fd", gone)) {
        std::error_code unreadable;
        const std::string to = fs::read_symlink(fd.path(), unreadable).string();
        if (to.starts_with(targetFolder.string() + "/"))
            return true;
    }
    return false;
}

// The archive must replace its target only once it is complete. SIGKILL is paired only with the
// unnamed file: a process cannot catch that signal, so it could not remove a named one.
TEST(PodTool, APackKilledHalfwayLeavesTheOldTargetAndNoOtherFile)
{
    const struct {
        const char* how;
        int signalNumber;
        bool named; // a file system without unnamed temporary files
    } cases[] = {
        {"SIGTERM", SIGTERM, false},
        {"kill -9", SIGKILL, false},
        {"SIGTERM with a named temporary file", SIGTERM, true},
        {"SIGINT with a named temporary file", SIGINT, true},
    };
    TempFolder folder;
    const std::string block(1 << 20, 'p');
    // Spreads 256 files of 1 MiB over 16 folders, which keeps the pack busy long enough to be
    // caught in the middle of its work.
    for (int i = 0; i < 256; ++i)
        folder.write("src/data" + std::to_string(i % 16) + "/f" + std::to_string(i) + ".bin", block);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        folder.write("game/W32ENSND.POD", "the old archive");
        const pid_t pack = ::fork();
        ASSERT_GE(pack, 0);
        // Runs in the child only. The variable set here does not reach the test process, and _exit
        // ends the child without running the parent's exit handlers if the program cannot be
        // started.
        if (pack == 0) {
            if (c.named)
                ::setenv("VK2L_NAMED_TEMPORARIES", "1", 1);
            const std::string tool = test::siblingProgram("vk2l-pod");
            ::execl(tool.c_str(), tool.c_str(), "pack", (folder / "src").c_str(), (folder / "game/W32ENSND.POD").c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        bool killed = false;
        // Polls until the archive is seen open, for at least 200000 waits of 50 microseconds, or
        // 10 seconds. The child has not been waited for yet, so its process id cannot be reused
        // and the signal cannot hit another process.
        for (int tries = 0; tries < 200000 && !killed; ++tries) {
            if (writingArchive(pack, folder / "game")) {
                ::kill(pack, c.signalNumber);
                killed = true;
            } else {
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pack, &status, 0), pack);
        // A pack that finished before the signal took effect proves nothing, so that counts as a
        // failure. The program must also die from the signal itself: catching it, tidying up and
        // exiting with a status would not pass.
        ASSERT_TRUE(killed && WIFSIGNALED(status)) << "the pack ended before it could be killed: nothing was tested";
        EXPECT_EQ(folder.read("game/W32ENSND.POD"), "the old archive");
        // Only the old archive may be in the folder; a leftover temporary file would make it two.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder / "game"), {}), 1);
    }
}

#endif

// Help is a successful result: it goes to standard output with status 0, even where the command
// would otherwise complain about missing arguments.
TEST(PodTool, EveryCommandHasHelp)
{
    TempFolder folder;
    for (const std::string command : {"list", "unpack", "pack", "verify"}) {
        const ToolRun run = runTool(folder, {command, "--help"});
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.out.starts_with("Usage: vk2l-pod " + command + " ")) << run.out;
        EXPECT_EQ(run.err, "");
    }
    const ToolRun run = runTool(folder, {"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.starts_with("Usage: vk2l-pod COMMAND")) << run.out;
}

} // namespace
} // namespace vk2l
