#include "cli/replace_process.h"

#include "platform/errors/launcher_error.h"

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <unistd.h>

namespace vk2l::cli {

namespace {

[[noreturn]] void cannotRun(const std::string& program, int error)
{
    throw LauncherError("Cannot run \"" + program + "\". " + systemErrorText(systemError(error)), systemError(error));
}

} // namespace

void replaceProcess(const std::vector<std::string>& command)
{
    std::vector<std::string> arguments = command;
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    ::execvp(argv.front(), argv.data());
    cannotRun(command.front(), errno);
}

std::string commandText(const std::vector<std::string>& command)
{
    std::string text;
    for (const std::string& argument : command) {
        if (!text.empty())
            text += ' ';
        const bool plain = !argument.empty()
                        && argument.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                                                      "%+,-./:=@_")
                               == std::string::npos;
        if (plain) {
            text += argument;
            continue;
        }
        text += '\'';
        for (const char c : argument)
            text += c == '\'' ? std::string("'\\''") : std::string(1, c);
        text += '\'';
    }
    return text;
}

} // namespace vk2l::cli
