#pragma once

#include <string>
#include <vector>

namespace vk2l {

// The program's arguments after its name, as the core's texts: on Windows taken from the wide
// command line and turned into UTF-8 (argv there holds them in the old code page, which cannot
// name every file); elsewhere argv as it is.
std::vector<std::string> commandLineArguments(int argc, char** argv);

} // namespace vk2l
