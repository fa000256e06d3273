#include "cli/replace_process.h"

#include "platform/errors/launcher_error.h"
#include "platform/fs/unique_handle.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <sys/wait.h>
#include <unistd.h>

namespace vk2l::cli {

namespace {

// A process that holds what this one holds (the lock's open file among them: a lock of the
// system belongs to the open file, which a fork shares) until the exec closes the pipe's other
// end, which is close-on-exec, or this process ends. Forked twice, so that the command does not
// find a child of ours among its own: the keeper goes to whoever reaps orphans.
void startKeeper(UniqueHandle& execSeen)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return; // no keeper: the command starts the moment the lock goes, as before
    UniqueHandle watched(ends[0]);
    execSeen = UniqueHandle(ends[1]);
    const pid_t first = ::fork();
    if (first < 0) {
        execSeen.reset();
        return;
    }
    if (first == 0) {
        // Only async-signal-safe calls from here on: no destructor runs, _exit ends each process.
        if (::fork() != 0)
            ::_exit(0);
        ::signal(SIGINT, SIG_IGN); // a Ctrl-C meant for the game must not let go of the lock early
        ::close(execSeen.get());
        for (int stream = 0; stream <= 2; ++stream)
            ::close(stream); // whoever reads our output sees its end when the command's ends
        char byte;
        while (::read(watched.get(), &byte, 1) < 0 && errno == EINTR) {
        }
        ::_exit(0);
    }
    while (::waitpid(first, nullptr, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

void replaceProcess(const std::vector<std::string>& command, const std::function<void()>&)
{
    std::vector<std::string> arguments = command;
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    UniqueHandle execSeen;
    startKeeper(execSeen);
    ::execvp(argv.front(), argv.data());
    const std::error_code error = systemError(errno);
    execSeen.reset(); // the keeper ends; the lock goes with this process's own hold
    throw LauncherError("Cannot run \"" + command.front() + "\". " + systemErrorText(error), error);
}

} // namespace vk2l::cli
