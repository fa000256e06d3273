#pragma once

#include <CLI/CLI.hpp>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vk2l::cli {

// Which standard streams are terminals: questions are asked and progress is drawn only there.
struct TerminalStreams {
    bool input = false;
    bool output = false;
    bool errors = false;

    static TerminalStreams detect();
};

// What every command is run with.
struct Environment {
    std::filesystem::path executable; // this program, for launcherFolders()
    TerminalStreams terminals;
    // The folder the program was started in, which relative paths on its command line name
    // (empty when the system cannot tell it): nothing else ever looks at the current folder.
    std::filesystem::path startFolder;
};

// Ends a command with exit code 1. The text is the one line for stderr; an empty text means that
// the player has already been told why (an error box of the core). A message about a file or
// folder whose text does not name it gets its path on a second line.
class Failure : public std::runtime_error {
public:
    explicit Failure(const std::string& text = {}, std::filesystem::path about = {})
        : std::runtime_error(text), about_(std::move(about))
    {
    }

    const std::filesystem::path& about() const { return about_; }

private:
    std::filesystem::path about_;
};

// Ends a command with exit code 130, as a shell reports a command that Ctrl-C ended: the player
// cancelled its long work, which left everything as it was.
class Interrupted : public Failure {
public:
    Interrupted(); // "Cancelled: nothing was changed."
    explicit Interrupted(const std::string& text) : Failure(text) {}
};

// Ends a command with exit code 2: arguments that the parser let through but that cannot be used.
// The text is followed by a pointer to --help unless it says itself where to look.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& text, bool pointToHelp = true)
        : std::runtime_error(text), pointToHelp_(pointToHelp)
    {
    }

    bool pointToHelp() const { return pointToHelp_; }

private:
    bool pointToHelp_;
};

// The subcommands and what each one runs once the arguments are parsed.
class CommandTable {
public:
    using Action = std::function<void(const Environment&)>;

    void add(CLI::App* command, Action action) { actions_.emplace_back(command, std::move(action)); }

    // The action of the innermost subcommand that was given; nullptr when none was.
    const Action* chosen(const CLI::App& app) const;

private:
    std::vector<std::pair<const CLI::App*, Action>> actions_;
};

// A path given on the command line, made absolute against the folder the program was started in.
// An empty argument names nothing: a UsageError.
std::filesystem::path argumentPath(const Environment& environment, const std::string& argument);

// One function per command group adds its subcommands.
void addStatusCommand(CLI::App& app, CommandTable& table);
void addFolderCommands(CLI::App& app, CommandTable& table);
void addModCommands(CLI::App& app, CommandTable& table);
void addSelectionCommands(CLI::App& app, CommandTable& table);
void addSettingsCommands(CLI::App& app, CommandTable& table);
void addGameCommands(CLI::App& app, CommandTable& table);
void addLaunchCommand(CLI::App& app, CommandTable& table);
void addDoctorCommand(CLI::App& app, CommandTable& table);
void addInstallCommands(CLI::App& app, CommandTable& table);
void addOrderCommand(CLI::App& app, CommandTable& table);
void addFilesCommands(CLI::App& app, CommandTable& table);
void addHelpCommand(CLI::App& app, CommandTable& table);

} // namespace vk2l::cli
