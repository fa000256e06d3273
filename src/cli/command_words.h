#pragma once

#include "cli/command_table.h"

#include <optional>
#include <string>
#include <vector>

namespace vk2l::cli {

// The command words at the start of a command line ("settings", "set"), checked before the
// parser sees them, so that a mistyped or missing one is named as such instead of being taken
// for an argument nobody expected.
struct CommandWords {
    // The innermost command the words name (the program itself when they name none).
    const CLI::App* command = nullptr;
    // A word where a command must come that names none: what stderr says of it.
    std::string unknown;
    // The words end where a command must still come.
    bool incomplete = false;
};

// Reads the words from arguments (without the program's name). A word where a command must come
// that names none gives "unknown command 'lsit'; did you mean 'list'?". The words end at the
// first option or at a command without commands of its own.
CommandWords readCommandWords(const CLI::App& app, const std::vector<std::string>& arguments);

// The usage of a command as its --help prints it, whichever command the parser chose.
std::string usageOf(const CLI::App& command);

} // namespace vk2l::cli
