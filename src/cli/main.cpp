// vk2l-cli: the launcher on the terminal, over the same core and the same settings store as the
// window, for players who start the game from a script, a store client or a handheld's game mode.

#include "cli/command_table.h"
#include "cli/terminal_player.h"
#include "platform/errors/launcher_error.h"

#include <filesystem>
#include <iostream>

namespace {

// This program's own file: the launcher's folder is taken from it, as the window takes its own.
std::filesystem::path executablePath(const char* argument0)
{
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        return self;
    return std::filesystem::absolute(argument0 != nullptr ? argument0 : "vk2l-cli", error);
}

std::filesystem::path startFolder()
{
    std::error_code gone;
    return std::filesystem::current_path(gone);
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
               "\"vk2l-cli COMMAND --help\" describes each command.");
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

    try {
        app.parse(argc, argv);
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
    const Environment environment{executablePath(argc > 0 ? argv[0] : nullptr), TerminalStreams::detect(),
                                  startFolder()};
    try {
        (*action)(environment);
        return 0;
    } catch (const UsageError& error) {
        std::cerr << error.what() << "\nRun with --help for more information.\n";
        return 2;
    } catch (const Interrupted& cancelled) {
        std::cerr << cancelled.what() << '\n';
        return 130;
    } catch (const Failure& failure) {
        if (*failure.what() != '\0')
            std::cerr << oneLine(failure.what()) << '\n';
        return 1;
    } catch (const std::exception& error) {
        // The core's errors carry the text the window would show in its error box.
        std::cerr << oneLine(error.what()) << '\n';
        return 1;
    }
}
