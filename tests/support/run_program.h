#pragma once

#include <string>
#include <vector>

namespace vk2l::test {

struct ProgramRun {
    int status = -1; // the exit status; -1 when the program did not end by itself
    std::string out;
    std::string err;
};

// Runs a program with these arguments (the first is the program) and no shell in between, in the
// current folder or in workingFolder, and waits for it; what it writes goes to two files below
// outputFolder and comes back in the result.
ProgramRun runProgram(const std::vector<std::string>& arguments, const std::string& outputFolder,
                      const std::string& workingFolder = {});

// What a program wrote, line by line (without the line ends).
std::vector<std::string> outputLines(const std::string& output);

// A program built beside the running test program ("vk2l-pod": ".exe" added on Windows).
std::string siblingProgram(const std::string& name);

} // namespace vk2l::test
