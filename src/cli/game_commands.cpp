// vk2l-cli backup, restore, conflicts: the game's files and the clashes of the selected mods.

#include "cli/cli_session.h"
#include "cli/json_output.h"
#include "cli/launch_log.h"
#include "session/log_texts.h"
#include "launch/conflict_check.h"

#include <memory>

namespace vk2l::cli {

namespace {

// Makes the language backup, undoes it, and lists the selected mods that supply the same files.
// backup() and restore() pass the session's outcome to report(), which logs it, shows it and turns
// a failure into the exit status. listConflicts() changes nothing: it fills the mod list with a
// scan and compares the mods that the stored selection ticks. The three are registered by
// addGameCommands() and run once the arguments are parsed.
struct ConflictOptions {
    bool json = false;
};

struct RestoreOptions {
    bool yes = false;
};

// The outcome as the window's box says it, in the terminal's words; a command that did nothing
// fails with it.
void report(CliSession& session, const GameOutcome& outcome, GameAction action)
{
    const Message message = gameOutcomeMessage(outcome, action, terminalWords());
    // Logged before the test for a cancel, so a cancelled action leaves its line as well. On the
    // terminal the player then gets the text of Interrupted instead of this message.
    LaunchLog().write(gameActionLogLine(outcome, action, message));
    if (outcome.result == GameResult::Cancelled)
        throw Interrupted();
    show(session.terminal, message);
    if (!outcome.done())
        session.terminal.failAsTold();
}

// Takes no options, so its signature is already that of CommandTable::Action and it is registered
// without a lambda.
void backup(const Environment& environment)
{
    TerminalPlayer player(environment.terminals, false);
    CliSession session(environment, "backup", player);
    report(session, session.backup(), GameAction::Backup);
}

void restore(const Environment& environment, const RestoreOptions& options)
{
    TerminalPlayer player(environment.terminals, false);
    CliSession session(environment, "restore", player);
    // Set before canAnswerQuestions() is asked, so that with --yes the check below is passed over
    // and a moved game is restored without a terminal.
    if (options.yes)
        player.answerQuestions(true);
    // A moved game needs a decision, so where nobody can give one it is refused here, before
    // session.restore() starts. The other states go on, and report() tells how they ended. The
    // extra readGame() is made only in this case.
    if (!player.canAnswerQuestions()) {
        const GameReport found = session.readGame();
        if (found.state == GameState::MovedGame)
            throw Failure(oneLine(stateText(found, terminalWords()))
                          + " Nothing was changed: run \"vk2l-cli restore\" on a terminal to be asked, or add --yes.");
    }
    report(session, session.restore(), GameAction::Restore);
}

void listConflicts(const Environment& environment, const ConflictOptions& options)
{
    TerminalPlayer player(environment.terminals, options.json);
    CliSession session(environment, "conflicts", player);
    // The returned result is not needed, but the call is: it fills session.state.Mods, which
    // findConflicts() reads next. Passing false leaves the archives packed, so files still inside
    // them are not compared as unpacked ones.
    session.scan(false);
    const std::vector<ClashingPair> pairs = findConflicts(session.state.Mods, session.storedTicks());
    if (options.json) {
        // Without clashes the list stays empty and is still printed, as {"pairs": []}, so a script
        // gets the same shape either way and not the sentence used below.
        Json list = Json::array();
        for (const ClashingPair& pair : pairs)
            list.push_back(Json{{"first", pair.first},
                                {"second", pair.second},
                                {"paths", pair.paths},
                                {"firstShown", pair.firstShown},
                                {"secondShown", pair.secondShown}});
        printJson(Json{{"pairs", std::move(list)}});
        return;
    }
    if (pairs.empty()) {
        player.say("No two selected mods supply the same file.");
        return;
    }
    // The window's message without its question: nothing is asked here.
    player.say(conflictList(pairs));
}

} // namespace

void addGameCommands(CLI::App& app, CommandTable& table)
{
    CLI::App* backupCommand = app.add_subcommand(
        "backup", "\"Backup\": copy the untouched language.pod beside the launcher as language.backup, check the copy, "
                  "record which game it belongs to, and swap language.pod with the sound archive W32??SND.pod.");
    backupCommand->footer("Refused, with nothing changed, when language.pod is not a version-3 archive under 2,000,000 "
                          "bytes, when the game folder or language.pod cannot be written, and in every state but the "
                          "unswapped one (\"vk2l-cli doctor\" says which state the game is in).");
    table.add(backupCommand, backup);

    CLI::App* restoreCommand = app.add_subcommand(
        "restore", "\"Restore\": swap the two archives back, put the untouched language.pod back in place, and remove "
                   "the language backup once the copy is checked.");
    // Shared with the action, because the parser fills it and the action reads it only after this
    // function has returned.
    auto restoreOptions = std::make_shared<RestoreOptions>();
    restoreCommand->add_flag("--yes", restoreOptions->yes,
                             "Take the backup of a game folder that is gone for this one, when this folder's archives "
                             "are the ones it recorded (the game was moved or renamed).");
    restoreCommand->footer("The backup is checked before anything changes: a damaged one is never copied over anything "
                           "nor removed, and one taken from another game folder is never restored into this one, unless "
                           "that folder is gone and the archives here are the ones the backup recorded; then it asks "
                           "first (or takes --yes).");
    // Wrapped in a lambda because restore() takes its options as a second argument, which an
    // Action has no place for.
    table.add(restoreCommand, [restoreOptions](const Environment& environment) { restore(environment, *restoreOptions); });

    auto options = std::make_shared<ConflictOptions>();
    CLI::App* conflicts = app.add_subcommand(
        "conflicts", "The selected mods that supply the same files, as \"Launch!\" would warn of them: in each pair "
                     "the mod that comes later in the list first, names and paths upper-cased.");
    conflicts->add_flag("--json", options->json,
                        "Print {\"pairs\": [{\"first\", \"second\", \"paths\", \"firstShown\", \"secondShown\"}, ...]} "
                        "in the window's order; firstShown and secondShown are the names as the list shows them.");
    conflicts->footer("The mod folder is read without unpacking anything.");
    table.add(conflicts, [options](const Environment& environment) { listConflicts(environment, *options); });
}

} // namespace vk2l::cli
