/*
 * Starts a program with its three standard streams on pipes, then collects what it writes and how
 * it ends. The constructor forks, writes the input and closes it; finish() reads both outputs
 * until they close and only then reaps the child. runProgram() does both steps in one go.
 */
#include "cli_process.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vk2l::test {

RunningProgram::RunningProgram(const std::vector<std::string>& argv, const std::string& input)
{
    int in[2], out[2], err[2];
    // O_CLOEXEC closes the original descriptors at exec, while the copies dup2 makes stay open. A
    // program that kept a write end of its own stdin would never see the end of its input.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "cannot make pipes";
        return;
    }
    std::vector<std::string> arguments = argv;
    std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    // execv needs the null at the end and searches no PATH, so argv.front() must be a path. The
    // pointers lead into arguments, which must not change before the fork.
    pointers.push_back(nullptr);

    child_ = ::fork();
    if (child_ == 0) {
        ::dup2(in[0], STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        ::execv(pointers.front(), pointers.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    // A program that does not read its input must not hang the test on a full pipe.
    std::signal(SIGPIPE, SIG_IGN);
    if (!input.empty()) {
        [[maybe_unused]] const ssize_t written = ::write(in[1], input.data(), input.size());
    }
    ::close(in[1]);
    out_ = out[0];
    err_ = err[0];
}

RunningProgram::~RunningProgram()
{
    if (!finished_ && child_ > 0)
        finish();
}

Finished RunningProgram::finish()
{
    Finished finished;
    finished_ = true;
    if (child_ <= 0)
        return finished;
    // Both streams are polled together: reading one to its end first could leave the program stuck
    // on the other's full pipe.
    pollfd streams[] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    std::string* texts[] = {&finished.out, &finished.err};
    int open = 2;
    while (open > 0) {
        if (::poll(streams, 2, -1) < 0 && errno != EINTR)
            break;
        for (int i = 0; i < 2; ++i) {
            if (streams[i].fd < 0 || streams[i].revents == 0)
                continue;
            char buffer[4096];
            const ssize_t got = ::read(streams[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                texts[i]->append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                ::close(streams[i].fd);
                // poll skips a negative descriptor, so a closed stream drops out while the other
                // is still read.
                streams[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    // A program ended by signal 9 gives 137; one that execv could not start gives the child's own
    // 127.
    finished.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return finished;
}

Finished runProgram(const std::vector<std::string>& argv, const std::string& input)
{
    return RunningProgram(argv, input).finish();
}

std::string strace()
{
    for (const char* candidate : {"/usr/bin/strace", "/bin/strace"}) {
        if (std::filesystem::exists(candidate))
            return candidate;
    }
    return {};
}

} // namespace vk2l::test
