// vk2l-cli doctor: what the game's files hold, whether the language backup is intact and this
// game's, who holds the launcher's lock, what was left over, and the command that puts the game
// back; with --repair, that command carried out.

#include "cli/cli_session.h"
#include "cli/json_output.h"
#include "platform/paths/native_path.h"
#include "session/diagnosis.h"

#include <memory>

namespace vk2l::cli {

namespace {

// Turns a diagnosis of the game's files into a report and, when asked, into a repair. doctor()
// gets the diagnosis from diagnose(), may carry out the repair it names, diagnoses again, and
// passes the latest result to printDiagnosis(), which writes JSON or lines for the terminal.
// repairCommand() words the repair as a command line, while carryOut() maps the same enum value to
// a call on the session, so a new kind of repair has to be added to both switches.
struct DoctorOptions {
    bool json = false;
    bool repair = false;
    bool yes = false;
};

// An empty result means that there is no command to offer. printDiagnosis() tests for it and then
// says that the launcher cannot put the game back, or leaves the JSON field without a text.
std::string repairCommand(const Diagnosis& diagnosis)
{
    switch (diagnosis.repair) {
    case Diagnosis::Repair::None: return {};
    case Diagnosis::Repair::Recover: return "vk2l-cli doctor --repair";
    case Diagnosis::Repair::Backup: return "vk2l-cli backup";
    // For a moved game, restore() refuses to go on without a terminal unless --yes is given, so
    // the command offered for that state already carries the flag.
    case Diagnosis::Repair::Restore:
        return diagnosis.report.state == GameState::MovedGame ? "vk2l-cli restore --yes" : "vk2l-cli restore";
    // Precondition: the report holds a record, since record is dereferenced without a test. The
    // folder has to be set before restoring because a new session starts from the stored choices;
    // a recorded folder /g/old gives "folders --game '/g/old'" followed by "restore".
    case Diagnosis::Repair::RestoreItsGame:
        return "vk2l-cli folders --game '" + pathText(diagnosis.report.record->gameDir) + "' && vk2l-cli restore";
    }
    return {};
}

// Joins two findings, the condition of the copy and the game it came from. A missing backup stops
// at "none", as it has no origin to tell; a good one of this game ends in "intact, taken from this
// game folder".
std::string backupLine(const GameReport& report)
{
    std::string line = pathText(report.backupFile) + ": ";
    switch (report.backup) {
    case BackupStatus::Missing:
        return line + "none";
    case BackupStatus::Intact:
        line += "intact";
        break;
    case BackupStatus::Damaged:
        line += "damaged (" + report.backupProblem + ")";
        break;
    }
    // This test comes first because the branches below read record->gameDir. Their order also
    // decides the wording: a recorded folder that is gone is reported as gone, even when the
    // backup is not of this game either.
    if (!report.record)
        return line + ", made by an earlier version (no record of its game yet)";
    if (report.recordedGameGone)
        return line + ", taken from " + pathText(report.record->gameDir) + ", which is gone";
    if (!report.backupOfThisGame)
        return line + ", taken from another game folder: " + pathText(report.record->gameDir);
    return line + ", taken from this game folder";
}

// Missing is tested before isLanguage(), so "other" means that a file is there but is not a
// language archive. The description is the same slotText() that the terminal report prints.
Json slotJson(const std::filesystem::path& file, const SlotContents& contents)
{
    const char* kind = contents.kind == SlotKind::Missing ? "missing"
                     : contents.isLanguage()              ? "language-archive"
                                                          : "other";
    return Json{{"file", pathText(file)}, {"holds", kind}, {"size", contents.size}, {"description", slotText(contents)}};
}

void printDiagnosis(TerminalPlayer& player, const Diagnosis& diagnosis, bool json)
{
    const GameReport& report = diagnosis.report;
    // Used by the JSON form only; the terminal form sends the same stateText() through
    // terminalLines() instead.
    const std::string explanation = oneLine(stateText(report, terminalWords()));
    if (json) {
        Json leftovers = Json::array();
        for (const auto& file : report.leftovers)
            leftovers.push_back(pathText(file));
        // Without a record gameDir is an empty string, so a reader should test "recorded" rather
        // than the folder. The status is one of three fixed words, and "problem" carries the
        // detail of a damaged copy.
        Json backup{{"file", pathText(report.backupFile)},
                    {"status", report.backup == BackupStatus::Missing ? "missing"
                               : report.backup == BackupStatus::Intact ? "intact"
                                                                       : "damaged"},
                    {"recorded", report.record.has_value()},
                    {"gameDir", report.record ? pathText(report.record->gameDir) : std::string()},
                    {"problem", report.backupProblem}};
        Json others = Json::array();
        for (const auto& other : report.otherBackups)
            others.push_back(pathText(other));
        const std::string command = repairCommand(diagnosis);
        // Without a lock holder or a repair command the field gets an empty Json value, not an
        // empty string. "files" has three entries in a fixed order: language, sound, parked.
        printJson(Json{{"gameDir", pathText(report.paths.gameDir)},
                       {"languageCode", report.paths.languageCode},
                       {"state", gameStateName(report.state)},
                       {"healthy", diagnosis.healthy},
                       {"files", Json::array({slotJson(report.slotPaths.language, report.language),
                                              slotJson(report.slotPaths.sound, report.sound),
                                              slotJson(report.slotPaths.parked, report.parked)})},
                       {"languageBackup", std::move(backup)},
                       {"otherBackups", std::move(others)},
                       {"lock", diagnosis.lockHolder.empty() ? Json() : Json(diagnosis.lockHolder)},
                       {"leftovers", std::move(leftovers)},
                       {"explanation", explanation},
                       {"repair", command.empty() ? Json() : Json(command)}});
        return;
    }
    // Without a game folder there are no files to describe, but the other backups, the lock and
    // the leftovers below are still listed.
    if (report.state != GameState::NoGameFolder) {
        player.say("Game folder: " + pathText(report.paths.gameDir) + " (language code " + report.paths.languageCode + ")");
        player.say("  language.pod: " + slotText(report.language));
        // The sound archive's name varies with the language code, so it is taken from the path,
        // while the other two names are fixed.
        player.say("  " + pathText(resolveCase(report.slotPaths.sound).filename()) + ": " + slotText(report.sound));
        player.say("  lang.pod: " + slotText(report.parked));
        player.say("Language backup: " + backupLine(report));
    }
    for (const auto& other : report.otherBackups)
        player.say("Another language backup: " + pathText(other) + " (not this game's state: kept as it is)");
    player.say("Lock: " + (diagnosis.lockHolder.empty() ? std::string("free") : "held by " + diagnosis.lockHolder));
    for (const auto& file : report.leftovers)
        player.say("Left over: " + pathText(file));
    player.say(std::string("State: ") + gameStateName(report.state));
    player.say(terminalLines(stateText(report, terminalWords())));
    if (diagnosis.healthy)
        return;
    // The advice has to match the test in doctor(): an unambiguous repair runs with --repair
    // alone, any other needs --yes or an answer. Recover gets no such hint because its command
    // already is "vk2l-cli doctor --repair".
    const std::string command = repairCommand(diagnosis);
    if (command.empty())
        player.say("The launcher cannot put the game back by itself.");
    else if (diagnosis.repair == Diagnosis::Repair::Recover)
        player.say("To put the game back: " + command);
    else
        player.say("To put the game back: " + command
                   + (diagnosis.unambiguous ? "  (\"vk2l-cli doctor --repair\" runs it)"
                                            : "  (\"vk2l-cli doctor --repair --yes\" runs it)"));
}

// Runs the repair inside the current session instead of starting the printed command, so the two
// commands printed for RestoreItsGame become one call here. None yields a default outcome;
// doctor() rules it out before calling.
GameOutcome carryOut(CliSession& session, Diagnosis::Repair repair)
{
    switch (repair) {
    case Diagnosis::Repair::Recover: return session.recover();
    case Diagnosis::Repair::Backup: return session.backup();
    case Diagnosis::Repair::Restore: return session.restore();
    case Diagnosis::Repair::RestoreItsGame: return session.restoreBackupsOwnGame();
    case Diagnosis::Repair::None: break;
    }
    return {};
}

// The exit status follows the last diagnosis: after a repair that is the state the repair left,
// not the one the command found.
void doctor(const Environment& environment, const DoctorOptions& options)
{
    TerminalPlayer player(environment.terminals, options.json);
    CliSession session(environment, "doctor", player);
    Diagnosis diagnosis = diagnose(session);
    if (options.repair && diagnosis.repair != Diagnosis::Repair::None) {
        // Has to happen before canAnswerQuestions() is consulted below, so that --yes also counts
        // where there is no terminal to ask on.
        if (options.yes)
            player.answerQuestions(true);
        const std::string command = repairCommand(diagnosis);
        // Short-circuits in this order: an unambiguous repair goes ahead without a question, an
        // ambiguous one that nobody can answer is refused without asking, and otherwise the player
        // decides, with No as the default.
        const bool go = diagnosis.unambiguous || (player.canAnswerQuestions() && player.askYesNo(
                                                      Player::Kind::Question,
                                                      oneLine(stateText(diagnosis.report, terminalWords()))
                                                          + "\nRepair it now (" + command + ")?",
                                                      Player::Answer::No));
        if (!go)
            throw Failure("Nothing was repaired: the repair (" + command
                          + ") needs your choice. Run \"vk2l-cli doctor --repair\" on a terminal, or add --yes.");
        const GameOutcome outcome = carryOut(session, diagnosis.repair);
        // A cancelled repair ends the command here with exit code 130, before the second diagnosis
        // and without a report.
        if (outcome.result == GameResult::Cancelled)
            throw Interrupted();
        // Only the wording depends on this: RestoreItsGame is reported as a restore too.
        const GameAction action = diagnosis.repair == Diagnosis::Repair::Backup ? GameAction::Backup : GameAction::Restore;
        // A recovery is told by its own text, which may be empty; then nothing is said about it
        // and the new report speaks for itself.
        if (diagnosis.repair == Diagnosis::Repair::Recover) {
            const std::string recovered = recoveryText(outcome.recovery, session.state.LanguageCode);
            if (!recovered.empty())
                player.say(terminalLines(recovered));
        } else {
            show(player, gameOutcomeMessage(outcome, action, terminalWords()));
        }
        // The repair may have changed the files, so the old diagnosis is out of date. A repair
        // that failed does not throw above; its message is shown and this fresh look decides how
        // the command ends.
        diagnosis = diagnose(session);
    }
    printDiagnosis(player, diagnosis, options.json);
    // The text is empty because the report has already said what is wrong; only exit code 1 is
    // added.
    if (!diagnosis.healthy)
        throw Failure();
}

} // namespace

void addDoctorCommand(CLI::App& app, CommandTable& table)
{
    // The parser writes through references into this struct after this function has returned. The
    // copy of the pointer held by the action in the table keeps it alive until then.
    auto options = std::make_shared<DoctorOptions>();
    CLI::App* command = app.add_subcommand(
        "doctor", "What the game's files are: which file holds which archive, whether the language backup is intact and "
                  "belongs to this game, who holds the launcher's lock, what interrupted work left, and the command that "
                  "puts the game back. Changes nothing.");
    command->add_flag("--json", options->json,
                      "Print {\"gameDir\", \"languageCode\", \"state\", \"healthy\", \"files\", \"languageBackup\", "
                      "\"otherBackups\", \"lock\", \"leftovers\", \"explanation\", \"repair\"}.");
    command->add_flag("--repair", options->repair,
                      "Run the command that puts the game back, where nothing can be lost whichever way it goes; "
                      "otherwise ask on a terminal (or take --yes).");
    command->add_flag("--yes", options->yes, "With --repair: run it also where it is your choice.");
    command->footer("Exit status 0 only for a healthy game: unswapped, or swapped with an intact backup of this game.");
    table.add(command, [options](const Environment& environment) { doctor(environment, *options); });
}

} // namespace vk2l::cli
