/*
 * Finds the action behind a parsed command line, makes path arguments absolute, and detects which
 * standard streams are terminals.
 */
#include "cli/command_table.h"

#include "platform/paths/native_path.h"
#include "session/texts.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace vk2l::cli {

Interrupted::Interrupted() : Failure(cancelledText()) {}

TerminalStreams TerminalStreams::detect()
{
#ifdef _WIN32
    return {_isatty(0) != 0, _isatty(1) != 0, _isatty(2) != 0};
#else
    return {::isatty(STDIN_FILENO) == 1, ::isatty(STDOUT_FILENO) == 1, ::isatty(STDERR_FILENO) == 1};
#endif
}

const CommandTable::Action* CommandTable::chosen(const CLI::App& app) const
{
    const CLI::App* command = &app;
    // Without arguments, get_subcommands returns those found on the command line, so this descends
    // to the innermost command given.
    while (!command->get_subcommands().empty())
        command = command->get_subcommands().front();
    for (const auto& [owner, action] : actions_) {
        if (owner == command)
            return &action;
    }
    // The innermost command has no action registered for it.
    return nullptr;
}

std::filesystem::path argumentPath(const Environment& environment, const std::string& argument)
{
    if (argument.empty())
        throw UsageError("An empty argument names no file or folder.");
    const std::filesystem::path given = pathFromText(argument);
    // A relative path starts from startFolder, not the process's current folder: "../Mods" from
    // "/home/games" becomes "/home/Mods".
    std::filesystem::path path = (given.is_absolute() ? given : environment.startFolder / given).lexically_normal();
    // "Mods/" names the folder "Mods": kept without a trailing separator, as a chosen folder is.
    if (!path.has_filename() && path.has_relative_path())
        path = path.parent_path();
    // A bare root such as "/" has no relative part and is kept whole.
    return path;
}

} // namespace vk2l::cli
