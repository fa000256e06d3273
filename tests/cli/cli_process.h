#pragma once

#include "support/temp_folder.h"

#include <memory>
#include <string>
#include <vector>

namespace vk2l::test {

// What a finished program left: its exit code (128 + the signal when a signal ended it), and all
// it wrote to stdout and stderr (with "\n" line ends, also where the system writes "\r\n").
struct Finished {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs a program with the test's environment, input written to its stdin (a pipe, so never a
// terminal), and waits for it.
Finished runProgram(const std::vector<std::string>& argv, const std::string& input = {});

// The same, started now and waited for by finish(): for programs that must run at once.
class RunningProgram {
public:
    explicit RunningProgram(const std::vector<std::string>& argv, const std::string& input = {});
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    ~RunningProgram();

    Finished finish();

private:
#ifdef _WIN32
    // The process, and the files its stdout and stderr go to (a pipe that nobody reads while it
    // runs could fill up and stop it).
    void* process_ = nullptr;
    std::unique_ptr<TempFolder> output_;
#else
    int child_ = -1;
    int out_ = -1;
    int err_ = -1;
#endif
    bool finished_ = false;
};

// strace, which stops a program at a chosen system call (scripts/setup installs it); empty when
// it is not installed.
std::string strace();

} // namespace vk2l::test
