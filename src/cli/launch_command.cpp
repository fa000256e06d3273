// vk2l-cli launch: "Launch!" over the stored selection (or a list file's), then the game through
// the runner, or, for store clients, in place of this process.

#include "cli/cli_session.h"
#include "cli/json_output.h"
#include "cli/launch_log.h"
#include "cli/mod_lookup.h"
#include "cli/replace_process.h"
#include "launch/conflict_check.h"
#include "mods/mod_list_file.h"
#include "mods/selection.h"
#include "platform/errors/launcher_error.h"
#include "platform/paths/native_path.h"
#include "platform/process/shell_start.h"
#include "session/texts.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>

namespace vk2l::cli {

namespace {

// The parser fills these, and launch() rejects the combinations that make no sense. An empty
// command means that the runner starts the game; an empty list means the stored selection.
struct LaunchArguments {
    bool yes = false;
    bool noStart = false;
    bool rebuild = false;
    bool json = false;
    std::string list;
    bool strict = false;
    std::vector<std::string> command;
};

// What rebuild() hands back once the archive is ready. The log line, the JSON document and the
// closing message are all made from it.
struct Rebuilt {
    std::filesystem::path archive;
    std::vector<std::string> mods;
    bool gameStarted = false;
    bool upToDate = false;
};

// Names the ticked mods whose archives still wait, in list order. The ticks go with the mods by
// index, so there must be one for each mod. With mods A, B, C, ticks on A and C, and B and C
// waiting, the result is C alone.
std::vector<std::string> tickedWaiting(const std::vector<ModINFO>& mods, const std::vector<bool>& ticks,
                                       const std::vector<std::string>& waiting)
{
    std::vector<std::string> names;
    for (std::size_t k = 0; k < mods.size(); ++k) {
        if (ticks[k] && std::find(waiting.begin(), waiting.end(), mods[k].Name) != waiting.end())
            names.push_back(mods[k].Name);
    }
    return names;
}

// What follows a rebuild for "launch -- COMMAND", under the lock: the command run in place of
// vk2l-cli; release lets go of the lock once it has started.
using RunCommand = std::function<void(const Rebuilt& rebuilt, const std::function<void()>& release)>;

std::vector<std::string> tickedNames(const std::vector<std::string>& names, const std::vector<bool>& ticks)
{
    std::vector<std::string> ticked;
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (ticks[k])
            ticked.push_back(names[k]);
    }
    return ticked;
}

// The window's start-up, then its "Launch!": the scan, the ticks, the conflict check, the archive.
Rebuilt rebuild(const Environment& environment, const LaunchArguments& arguments,
                const std::optional<std::filesystem::path>& listFile, TerminalPlayer& player, const RunCommand& runCommand)
{
    CliSession session(environment, "launch", player);
    const std::optional<std::string> listed = listFile ? std::optional(loadModList(*listFile)) : std::nullopt;
    // On a terminal the skin-mod questions are asked as at the window's start; elsewhere archives
    // stay as they are, and a selected mod whose archive waits would be launched without it.
    const ModScanResult scan = session.scan(player.interactive());
    if (listed) // its mods ticked and moved into its order, stored once the archive is written
        reportNamesNotInList(*listFile, session.takeModList(*listed), arguments.strict);
    const std::vector<std::string> names = session.modNames();
    const std::vector<bool> ticks = ApplySelection(session.state.SelectedMods, names);
    if (const auto waiting = tickedWaiting(session.state.Mods, ticks, scan.waitingArchives); !waiting.empty())
        throw Failure("The archives of the selected mods " + quotedNames(waiting)
                      + " wait to be unpacked, which asks whether each is a simple skin mod: run \"vk2l-cli mods\" "
                        "on a terminal first. Nothing was changed.");

    if (arguments.yes)
        player.answerQuestions(true);
    if (!player.canAnswerQuestions()) {
        const std::vector<ClashingPair> pairs = findConflicts(session.state.Mods, ticks);
        if (!pairs.empty())
            throw Failure(oneLine(conflictList(pairs)) + " Nothing was changed: launch anyway with --yes, or on a terminal.");
    }

    const bool startGame = !arguments.noStart && arguments.command.empty();
    // The terminal has no folder dialog: a game folder without the game's program ends the
    // launch after the archive is written, with the window's error.
    LaunchOptions options{startGame, {}, arguments.rebuild, {}};
    if (runCommand) {
        options.startInstead = [&](const LaunchOutcome& ready, const std::function<void()>& release) {
            if (listFile) // as a load in the window and its close store it
                session.storeSelectionAndOrder();
            runCommand({ready.rebuild.file, tickedNames(names, ticks), false, ready.archiveUpToDate}, release);
        };
    }
    const LaunchOutcome outcome = session.launch(ticks, options);
    switch (outcome.result) {
    case LaunchOutcome::Result::Stopped:
        throw Failure("The launch was stopped at the question about the conflicts; nothing was changed.");
    case LaunchOutcome::Result::Cancelled:
        if (outcome.rebuild.done())
            throw Interrupted("Cancelled after the game's archive was rebuilt: the game was not started.");
        throw Interrupted();
    case LaunchOutcome::Result::Refused:
        show(player, gameOutcomeMessage(outcome.rebuild, GameAction::Launch, terminalWords()));
        player.failAsTold();
    default:
        break;
    }
    if (listFile) // as a load in the window and its close store it
        session.storeSelectionAndOrder();
    if (outcome.result == LaunchOutcome::Result::NoGameProgram) {
        player.error(noGameProgramText(session.state.GameDir));
        player.failAsTold();
    }

    return {outcome.rebuild.file, tickedNames(names, ticks), outcome.result == LaunchOutcome::Result::Started,
            outcome.archiveUpToDate};
}

// The steady clock keeps a change of the system's time from skewing the result. Two decimals are
// kept: one and a half seconds give "1.50".
std::string secondsSince(std::chrono::steady_clock::time_point start)
{
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", taken.count());
    return text;
}

void launch(const Environment& environment, const LaunchArguments& arguments, bool afterSeparator)
{
    // A forgotten "--" would make a program of the next word ("launch yes" would run yes).
    if (!arguments.command.empty() && !afterSeparator)
        throw UsageError("\"" + arguments.command.front() + "\" is not an option of launch: a program to run comes after "
                         "--, as in: vk2l-cli launch --yes -- COMMAND");
    if (arguments.noStart && !arguments.command.empty())
        throw UsageError("--no-start does not go with a COMMAND: the COMMAND is what starts the game.");
    if (arguments.json && !arguments.command.empty())
        throw UsageError("--json does not go with a COMMAND: the COMMAND's own output would follow the document on stdout.");
    const auto started = std::chrono::steady_clock::now();
    const LaunchLog log;
    const std::optional<std::filesystem::path> listFile =
        arguments.list.empty() ? std::nullopt : std::optional(argumentPath(environment, arguments.list));
    TerminalPlayer player(environment.terminals, arguments.json);

    // Said and logged once the archive is ready; for a COMMAND, while the lock is still held,
    // just before vk2l-cli becomes it.
    const auto tell = [&](const Rebuilt& rebuilt) {
        std::string line = "launched in " + secondsSince(started) + " s: \"" + pathText(rebuilt.archive) + "\""
                         + (rebuilt.upToDate ? " (archive up to date)" : "") + " with "
                         + (rebuilt.mods.empty() ? std::string("no mods") : quotedNames(rebuilt.mods));
        if (!arguments.command.empty())
            line += "; running " + commandText(arguments.command);
        else if (rebuilt.gameStarted)
            line += gameRunner().empty() ? "; the game started" : "; the game started through " + gameRunner();
        else
            line += "; the game not started (--no-start)";
        log.write(line);
        // On stderr whatever comes next, so that a store client's log shows it too.
        if (rebuilt.upToDate)
            std::cerr << archiveUpToDateText("launch --rebuild") << '\n' << std::flush;
    };
    RunCommand runCommand;
    if (!arguments.command.empty()) {
        runCommand = [&](const Rebuilt& rebuilt, const std::function<void()>& release) {
            tell(rebuilt);
            replaceProcess(arguments.command, release);
        };
    }

    Rebuilt rebuilt;
    try {
        rebuilt = rebuild(environment, arguments, listFile, player, runCommand);
    } catch (const Failure& failure) {
        log.write(std::string("not launched: ") + (*failure.what() != '\0' ? failure.what() : player.lastMessage()));
        throw;
    } catch (const std::exception& error) {
        log.write(std::string("not launched: ") + error.what());
        throw;
    }
    tell(rebuilt);
    if (arguments.json) {
        printJson(Json{{"archive", pathText(rebuilt.archive)},
                       {"archiveUpToDate", rebuilt.upToDate},
                       {"mods", rebuilt.mods},
                       {"gameStarted", rebuilt.gameStarted}});
        return;
    }
    const std::string archive = rebuilt.upToDate ? "The game's archive is up to date" : "The game's archive is rebuilt";
    player.say(rebuilt.gameStarted ? archive + " and the game started." : archive + ": " + pathText(rebuilt.archive));
}

} // namespace

void addLaunchCommand(CLI::App& app, CommandTable& table)
{
    auto arguments = std::make_shared<LaunchArguments>();
    CLI::App* launchCommand = app.add_subcommand(
        "launch", "\"Launch!\": rebuild the game's archive from the language backup with the selected mods laid over "
                  "it, then start the game through the runner (VK2L_GAME_RUNNER, default wine), or run COMMAND in "
                  "place of vk2l-cli.");
    launchCommand->add_flag("--yes", arguments->yes,
                            "Go on when selected mods supply the same files (a later mod's file wins).");
    launchCommand->add_flag("--no-start", arguments->noStart, "Rebuild the archive but do not start the game.");
    launchCommand->add_flag("--rebuild", arguments->rebuild,
                            "Rebuild the archive even when it is up to date (the one the last launch wrote, with no "
                            "mod file and not the backup changed since).");
    launchCommand->add_flag("--json", arguments->json,
                            "Print what was done as JSON on stdout: the archive, whether it was up to date, the mods, "
                            "whether the game started.");
    launchCommand->add_option("--list", arguments->list,
                              "Launch the mods of this list file in its order; they become the stored selection and order.")
        ->type_name("FILE");
    launchCommand->add_flag("--strict", arguments->strict,
                            "With --list: fail, changing nothing, when the file names mods that the list does not show.")
        ->needs("--list");
    // Takes any number of words, so that the program's own arguments come along with it.
    launchCommand->add_option("command", arguments->command,
                              "After -- only: the program that starts the game and its arguments (Steam: %command%)")
        ->type_name("COMMAND")
        ->expected(-1);
    launchCommand->footer(
        "The mod folder is read first, as at the window's start. On a terminal its skin-mod questions and the "
        "conflict question are asked; elsewhere a selected mod whose archive waits to be unpacked, or clashes without "
        "--yes, stop the launch before anything is changed.\n"
        "With -- COMMAND [ARG...], vk2l-cli rebuilds the archive and then becomes COMMAND (same process, environment, "
        "folder and streams), so a store client sees the game as its own child and gets its exit code. When the "
        "archive cannot be rebuilt, COMMAND is not run.\n"
        "Every launch writes one line to $XDG_STATE_HOME/vk2l/launch.log (default ~/.local/state/vk2l/launch.log): "
        "the reason when it failed.");
    // The action runs after parsing. The bare pointer to the subcommand stays valid because the
    // app owns it and lives in main until the end.
    table.add(launchCommand, [arguments, launchCommand](const Environment& environment) {
        // CLI11 keeps the "--" it met among what it did not take.
        const std::vector<std::string> rest = launchCommand->remaining();
        launch(environment, *arguments, std::find(rest.begin(), rest.end(), "--") != rest.end());
    });
}

} // namespace vk2l::cli
