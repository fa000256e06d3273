/*
 * Follows the words of a command line down the tree of CLI::App subcommands before the parser
 * runs, and formats the usage of whichever command they reach. readCommandWords goes one level
 * deeper per word and stops with the innermost command found, adding a finished message for an
 * unknown word or a flag that a command is still due. The help action sends its own arguments
 * through the same walk, so both agree on what a word names. The walk only reads the tree and
 * leaves no parse state behind.
 */
#include "cli/command_words.h"

#include "cli/closest_names.h"

#include <iostream>
#include <memory>

namespace vk2l::cli {

namespace {

std::vector<const CLI::App*> subcommandsOf(const CLI::App& command)
{
    // Called without a filter, CLI11 returns only the subcommands already parsed; the accept-all
    // filter returns the declared ones.
    return command.get_subcommands([](const CLI::App*) { return true; });
}

const CLI::App* subcommandNamed(const CLI::App& command, const std::string& name)
{
    for (const CLI::App* sub : subcommandsOf(command)) {
        if (sub->get_name() == name)
            return sub;
    }
    return nullptr;
}

// "settings set": the words that name command below the program.
std::string commandPath(const CLI::App* command)
{
    std::string path;
    // Climbs from the innermost command, putting each name in front: "set" becomes "settings set".
    // The program has no parent, so its name stays out and its path is empty.
    for (; command != nullptr && command->get_parent() != nullptr; command = command->get_parent())
        path = command->get_name() + (path.empty() ? "" : " " + path);
    return path;
}

std::string unknownCommand(const CLI::App& parent, const std::string& word)
{
    std::vector<std::string> names;
    for (const CLI::App* sub : subcommandsOf(parent))
        names.push_back(sub->get_name());
    const std::string prefix = commandPath(&parent).empty() ? "" : commandPath(&parent) + " ";
    std::string text = "unknown command '" + prefix + word + "'";
    const std::vector<std::string> closest = closestNames(word, names);
    // Two candidates read "did you mean 'list' or 'last'?", three read "'a', 'b' or 'c'?"; the
    // closing quote is added after the loop.
    for (std::size_t i = 0; i < closest.size(); ++i)
        text += (i == 0 ? "; did you mean '" : i + 1 == closest.size() ? "' or '" : "', '") + prefix + closest[i];
    text += closest.empty() ? "" : "'?";
    return text + "\nRun \"vk2l-cli help" + (prefix.empty() ? "" : " " + commandPath(&parent)) + "\" for the commands.";
}

} // namespace

CommandWords readCommandWords(const CLI::App& app, const std::vector<std::string>& arguments)
{
    CommandWords words{&app, {}, false};
    for (const std::string& word : arguments) {
        if (subcommandsOf(*words.command).empty())
            return words;
        if (word.starts_with("-")) {
            // --help and --version are answered whatever comes before them.
            words.incomplete = word != "--help" && word != "-h" && word != "--version";
            return words;
        }
        const CLI::App* sub = subcommandNamed(*words.command, word);
        if (sub == nullptr) {
            words.unknown = unknownCommand(*words.command, word);
            return words;
        }
        words.command = sub;
    }
    words.incomplete = !subcommandsOf(*words.command).empty();
    return words;
}

std::string usageOf(const CLI::App& command)
{
    const std::string path = commandPath(&command);
    const CLI::App* program = &command;
    while (program->get_parent() != nullptr)
        program = program->get_parent();
    return command.get_formatter()->make_help(&command, program->get_name() + (path.empty() ? "" : " " + path),
                                              CLI::AppFormatMode::Normal);
}

void addHelpCommand(CLI::App& app, CommandTable& table)
{
    // The option writes into this vector during parsing and the action reads it later, so the
    // captured shared pointer must keep it alive in between.
    auto named = std::make_shared<std::vector<std::string>>();
    CLI::App* help = app.add_subcommand("help", "Print the usage of vk2l-cli, or of the command named.");
    help->add_option("command", *named, "A command, as in \"help settings set\"")->type_name("COMMAND");
    const CLI::App* program = &app;
    table.add(help, [named, program](const Environment&) {
        const CommandWords words = readCommandWords(*program, *named);
        // An incomplete command is fine here: "help settings" prints the usage of settings, and
        // "help" alone that of the program.
        if (!words.unknown.empty())
            throw UsageError(words.unknown, false);
        std::cout << usageOf(*words.command);
    });
}

} // namespace vk2l::cli
