// vk2l-cli: the launcher on the terminal, over the same core and the same settings store as the
// window, for players who start the game from a script, a store client or a handheld's game mode.

#include "cli/command_table.h"
#include "cli/command_words.h"
#include "cli/program_file.h"
#include "cli/terminal_player.h"
#include "platform/errors/launcher_error.h"
#include "platform/paths/native_path.h"
#include "platform/process/command_line.h"

#include <filesystem>
#include <iostream>
#include <new>

namespace {

std::filesystem::path startFolder()
{
    std::error_code gone;
    return std::filesystem::current_path(gone);
}

// What a failure that is none of the launcher's own says: the file and the system's reason, never
// a library's wording.
std::string unexpectedFailure(const std::exception& error)
{
    if (const auto* file = dynamic_cast<const std::filesystem::filesystem_error*>(&error)) {
        if (!file->path1().empty())
            return vk2l::fileErrorText("Cannot use", file->path1(), vk2l::systemErrorText(file->code()));
        return "The command stopped: " + vk2l::systemErrorText(file->code()) + ".";
    }
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr)
        return "The command stopped: there is not enough memory.";
    return "The command stopped on an unexpected error; nothing after it was done.";
}

} // namespace

int main(int argc, char** argv)
{
    using namespace vk2l::cli;

    CLI::App app{"vk2l-cli: the Velkaranth 2 MOD Launcher on the terminal. It shares the window's settings: what "
                 "one saves, the other sees.",
                 "vk2l-cli"};
    app.set_version_flag("--version", "vk2l-cli " VK2L_VERSION);
    app.require_subcommand(1);
    app.footer("Exit status: 0 done, 1 failed (one line on stderr says why), 2 wrong arguments, 130 cancelled "
               "by Ctrl-C (nothing changed).\n"
               "\"vk2l-cli help COMMAND\" or \"vk2l-cli COMMAND --help\" describes each command.");
    CommandTable table;
    addStatusCommand(app, table);
    addFolderCommands(app, table);
    addModCommands(app, table);
    addSelectionCommands(app, table);
    addOrderCommand(app, table);
    addFilesCommands(app, table);
    addInstallCommands(app, table);
    addSettingsCommands(app, table);
    addGameCommands(app, table);
    addLaunchCommand(app, table);
    addDoctorCommand(app, table);
    addHelpCommand(app, table);

    // The arguments as UTF-8 whatever the system's code page, so that every file can be named.
    const std::vector<std::string> arguments = vk2l::commandLineArguments(argc, argv);
    // A mistyped or missing command is named before the parser would call it an extra argument.
    const CommandWords words = readCommandWords(app, arguments);
    if (!words.unknown.empty()) {
        std::cerr << words.unknown << '\n';
        return 2;
    }
    if (words.incomplete) {
        std::cerr << usageOf(*words.command);
        return 2;
    }

    try {
        std::vector<std::string> reversed(arguments.rbegin(), arguments.rend()); // the parser takes them last first
        app.parse(reversed);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::CallForAllHelp& help) {
        return app.exit(help);
    } catch (const CLI::CallForVersion& version) {
        return app.exit(version);
    } catch (const CLI::ParseError& error) {
        app.exit(error);
        return 2;
    }

    const CommandTable::Action* action = table.chosen(app);
    if (action == nullptr) {
        std::cerr << app.help();
        return 2;
    }
    const Environment environment{programFile(argc > 0 ? argv[0] : nullptr), TerminalStreams::detect(),
                                  startFolder()};
    try {
        (*action)(environment);
        return 0;
    } catch (const UsageError& error) {
        std::cerr << error.what() << (error.pointToHelp() ? "\nRun with --help for more information.\n" : "\n");
        return 2;
    } catch (const Interrupted& cancelled) {
        std::cerr << cancelled.what() << '\n';
        return 130;
    } catch (const Failure& failure) {
        if (*failure.what() != '\0')
            std::cerr << oneLine(failure.what()) << '\n';
        if (!failure.about().empty())
            std::cerr << vk2l::pathText(failure.about()) << '\n';
        return 1;
    } catch (const vk2l::LauncherError& error) {
        // The core's errors carry the text the window would show in its error box.
        std::cerr << oneLine(error.what()) << '\n';
        return 1;
    } catch (const std::exception& error) {
        std::cerr << unexpectedFailure(error) << '\n';
        return 1;
    }
}
