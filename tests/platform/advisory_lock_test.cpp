/*
 * Checks a lock file that lets one launcher work at a time and tells the others who holds it.
 * tryTake() returns at once, with the lock or with nothing, and the lock lasts as long as the
 * returned object or the process that holds it. holderText() reads the holder's own description
 * and is empty once the lock is free.
 */
#include "platform/errors/launcher_error.h"
#include "platform/fs/advisory_lock.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace vk2l {
namespace {

using test::TempFolder;

TEST(AdvisoryLock, OneHolderAtATimeWhoSaysWhoItIs)
{
    TempFolder folder;
    const std::string file = folder / "store/vk2l.lock"; // its folder is made
    std::optional<AdvisoryLock> first = AdvisoryLock::tryTake(file, "vk2l-cli launch, process 1");
    ASSERT_TRUE(first);
    EXPECT_EQ(AdvisoryLock::holderText(file), "vk2l-cli launch, process 1");
    // The lock belongs to an open file: a second one, even in this process, waits for it.
    EXPECT_FALSE(AdvisoryLock::tryTake(file, "the launcher window, process 2"));
    // Destroying the object releases the lock; the file itself need not go away.
    first.reset();
    EXPECT_EQ(AdvisoryLock::holderText(file), ""); // free: nobody is named
    std::optional<AdvisoryLock> second = AdvisoryLock::tryTake(file, "the launcher window, process 2");
    ASSERT_TRUE(second);
    EXPECT_EQ(AdvisoryLock::holderText(file), "the launcher window, process 2");
}

TEST(AdvisoryLock, AFileThatCannotBeMadeIsAnError)
{
    TempFolder folder;
    // A plain file stands where the lock's folder should be, so the folder cannot be made.
    const std::string blocker = folder.write("not-a-folder", "");
    EXPECT_THROW(AdvisoryLock::tryTake(blocker + "/vk2l.lock", "x"), LauncherError);
}

TEST(AdvisoryLock, AHolderKilledLeavesItFree)
{
#ifdef _WIN32
    GTEST_SKIP() << "POSIX processes";
#else
    TempFolder folder;
    const std::string file = folder / "vk2l.lock";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const auto lock = AdvisoryLock::tryTake(file, "a launcher about to crash");
        const char taken = lock ? 'y' : 'n';
        [[maybe_unused]] const auto written = ::write(ready[1], &taken, 1);
        ::pause();
        ::_exit(0);
    }
    char taken = 0;
    // Waits until the child has tried to take the lock; without this the checks below could run
    // first.
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    ASSERT_EQ(taken, 'y');
    EXPECT_FALSE(AdvisoryLock::tryTake(file, "this test"));
    EXPECT_EQ(AdvisoryLock::holderText(file), "a launcher about to crash");
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    // The child has been reaped by now, so the system has closed its files and dropped its lock.
    EXPECT_TRUE(AdvisoryLock::tryTake(file, "this test"));
    ::close(ready[0]);
    ::close(ready[1]);
#endif
}

} // namespace
} // namespace vk2l
