#include "cli/command_table.h"

#include "platform/paths/native_path.h"
#include "session/texts.h"

#include <unistd.h>

namespace vk2l::cli {

Interrupted::Interrupted() : Failure(cancelledText()) {}

TerminalStreams TerminalStreams::detect()
{
    return {::isatty(STDIN_FILENO) == 1, ::isatty(STDOUT_FILENO) == 1, ::isatty(STDERR_FILENO) == 1};
}

const CommandTable::Action* CommandTable::chosen(const CLI::App& app) const
{
    const CLI::App* command = &app;
    while (!command->get_subcommands().empty())
        command = command->get_subcommands().front();
    for (const auto& [owner, action] : actions_) {
        if (owner == command)
            return &action;
    }
    return nullptr;
}

std::filesystem::path argumentPath(const Environment& environment, const std::string& argument)
{
    const std::filesystem::path given = pathFromText(argument);
    std::filesystem::path path = (given.is_absolute() ? given : environment.startFolder / given).lexically_normal();
    // "Mods/" names the folder "Mods": kept without a trailing separator, as a chosen folder is.
    if (!path.has_filename() && path.has_relative_path())
        path = path.parent_path();
    return path;
}

} // namespace vk2l::cli
