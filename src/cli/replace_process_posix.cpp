/*
 * Runs the command in place of this process through execvp, coming back only to report a failure.
 */
#include "cli/replace_process.h"

#include "platform/errors/launcher_error.h"

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <unistd.h>

namespace vk2l::cli {

void replaceProcess(const std::vector<std::string>& command)
{
    // execvp takes non-const pointers, so argv points into this copy, which must outlive the call.
    std::vector<std::string> arguments = command;
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // A successful exec discards buffered output that is still unwritten.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    ::execvp(argv.front(), argv.data());
    // Reached only when execvp failed; errno is read first, before another call can change it.
    const std::error_code error = systemError(errno);
    throw LauncherError("Cannot run \"" + command.front() + "\". " + systemErrorText(error), error);
}

} // namespace vk2l::cli
