#pragma once

#include <string>
#include <vector>

namespace vk2l {

// The program's arguments after its name, as the core's texts: on Windows taken from the wide
// command line and turned into UTF-8 (argv there holds them in the old code page, which cannot
// name every file); elsewhere argv as it is.
std::vector<std::string> commandLineArguments(int argc, char** argv);

#ifdef _WIN32
// The command line that gives a program these arguments (UTF-8, the program first) as the C
// run-time splits it: each one that holds a blank or a quote (or is empty) quoted, with the
// backslashes before a quote doubled.
std::wstring windowsCommandLine(const std::vector<std::string>& arguments);
#endif

} // namespace vk2l
