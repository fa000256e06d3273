#include "platform/process/shell_start.h"

#include "platform/errors/launcher_error.h"
#include "platform/fs/unique_handle.h"
#include "platform/paths/native_path.h"
#include "platform/text/text_split.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vk2l {

namespace {

// The runner's full path, searched in PATH here rather than in the child, which may only make
// async-signal-safe calls between fork and exec.
std::string findProgram(const std::string& name, int& error)
{
    error = ENOENT;
    if (name.empty())
        return {};
    const auto isRunnable = [&](const std::string& path) {
        struct stat info;
        if (::stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
            return false;
        if (::access(path.c_str(), X_OK) != 0) {
            error = EACCES;
            return false;
        }
        return true;
    };
    if (name.find('/') != std::string::npos)
        return isRunnable(name) ? name : std::string();
    const char* searchPath = std::getenv("PATH");
    for (const std::string_view folder : splitText(searchPath != nullptr ? searchPath : "/usr/local/bin:/usr/bin:/bin", ':')) {
        const std::string candidate = (folder.empty() ? std::string(".") : std::string(folder)) + "/" + name;
        if (isRunnable(candidate))
            return candidate;
    }
    return {};
}

void reportAndExit(int statusFd)
{
    const int error = errno;
    [[maybe_unused]] const ssize_t ignored = ::write(statusFd, &error, sizeof error);
    ::_exit(127);
}

} // namespace

std::string gameRunner()
{
    const char* runner = std::getenv("VK2L_GAME_RUNNER");
    return runner != nullptr && *runner != '\0' ? runner : "wine";
}

void shellOpen(const std::filesystem::path& program, const std::filesystem::path& workingFolder)
{
    const std::string runner = gameRunner();
    const std::string programPath = resolveCase(program).native();
    const std::string folder = resolveCase(workingFolder).native();
    const auto fail = [&](int error) {
        throw LauncherError("Cannot start \"" + programPath + "\" with \"" + runner + "\". "
                                + systemErrorText({error, std::system_category()}),
                            {error, std::system_category()});
    };

    int error = 0;
    const std::string runnerPath = findProgram(runner, error);
    if (runnerPath.empty())
        fail(error);

    std::string argument0 = runner;
    std::string argument1 = programPath;
    char* const arguments[] = {argument0.data(), argument1.data(), nullptr};

    // The child reports a failed exec through this pipe; a successful exec closes it unseen.
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        fail(errno);
    UniqueHandle statusIn(ends[0]);
    UniqueHandle statusOut(ends[1]);

    // Fork twice so that the game is not our child: it outlives the launcher and leaves no zombie.
    const pid_t child = ::fork();
    if (child < 0)
        fail(errno);
    if (child == 0) {
        // Only async-signal-safe calls from here on: no destructor runs, _exit ends each process.
        ::setsid();
        const pid_t game = ::fork();
        if (game == 0) {
            if (!folder.empty() && ::chdir(folder.c_str()) != 0)
                reportAndExit(statusOut.get());
            ::execv(runnerPath.c_str(), arguments);
            reportAndExit(statusOut.get());
        }
        if (game < 0)
            reportAndExit(statusOut.get());
        ::_exit(0);
    }

    statusOut.reset(); // so that the read below ends when the game's exec closes the child's end
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    int childError = 0;
    ssize_t got;
    do {
        got = ::read(statusIn.get(), &childError, sizeof childError);
    } while (got < 0 && errno == EINTR);
    if (got == static_cast<ssize_t>(sizeof childError))
        fail(childError);
}

} // namespace vk2l
