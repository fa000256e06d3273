#pragma once

#include <string>
#include <vector>

namespace vk2l::test {

// What a finished program left: its exit code (128 + the signal when a signal ended it), and all
// it wrote to stdout and stderr.
struct Finished {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs a program with the test's environment, input written to its stdin (a pipe, so never a
// terminal), and waits for it.
Finished runProgram(const std::vector<std::string>& argv, const std::string& input = {});

} // namespace vk2l::test
