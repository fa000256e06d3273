// vk2l-cli status: what the launcher remembers, as both front ends read it.

#include "cli/cli_session.h"
#include "cli/json_output.h"
#include "mods/selection.h"
#include "platform/paths/native_path.h"

#include <memory>

namespace vk2l::cli {

namespace {

// The flag decides both the form of the output and, through TerminalPlayer, the stream that
// messages go to.
struct StatusOptions {
    bool json = false;
};

// Keeps the stored order and drops only empty pieces, so the count in the text output and the
// array in the JSON agree with the names listed.
std::vector<std::string> selectedNames(const std::string& selectedMods)
{
    std::vector<std::string> names;
    for (std::string& name : selectionNames(selectedMods)) {
        if (!name.empty()) // an empty piece ticks nothing
            names.push_back(std::move(name));
    }
    return names;
}

const char* backupStatus(const GameReport& report)
{
    // Which game the backup belongs to matters only for an intact one; a damaged backup is
    // reported as damaged either way. There is no default case, so a compiler that checks enum
    // switches can point out a new status left unhandled.
    switch (report.backup) {
    case BackupStatus::Missing: return "none";
    case BackupStatus::Intact: return report.backupOfThisGame ? "intact" : "of another game folder";
    case BackupStatus::Damaged: return "damaged";
    }
    return "none";
}

// The archives trade names: what the files say, whatever the backup says.
bool archivesSwapped(const GameReport& report)
{
    // Both halves must hold. A language slot of kind Other while the sound slot does not hold a
    // language archive is not a swap, and gives false.
    return report.language.kind == SlotKind::Other && report.sound.isLanguage();
}

// Gathers everything once, then prints it as JSON or as lines. The two forms differ a little: only
// the JSON has "swapped", and only the text names the backup file.
void showStatus(const Environment& environment, const StatusOptions& options)
{
    TerminalPlayer player(environment.terminals, options.json);
    CliSession session(environment, "status", player);
    const LauncherState& state = session.state;
    const GameReport game = session.readGame();
    const std::vector<std::string> selected = selectedNames(state.SelectedMods);
    if (options.json) {
        // Unset folders and an unset language code appear here as they are, without the "(not
        // set)" of the text form, so a script can test for an empty string.
        printJson(Json{{"gameDir", pathText(state.GameDir)},
                       {"modDir", pathText(state.ModDir)},
                       {"languageCode", state.LanguageCode},
                       {"state", gameStateName(game.state)},
                       {"swapped", archivesSwapped(game)},
                       {"languageBackup", backupStatus(game)},
                       {"untagged", session.stored.simpleDirs},
                       {"selected", selected},
                       {"launcherDir", pathText(state.LauncherDir)},
                       {"manual", pathText(session.manual)}});
        return;
    }
    // Returns a string by value, so the result does not depend on the temporary that pathText
    // hands in.
    const auto orUnset = [](const std::string& text) { return text.empty() ? std::string("(not set)") : text; };
    player.say("Game folder: " + orUnset(pathText(state.GameDir)));
    player.say("MOD folder: " + orUnset(pathText(state.ModDir)));
    player.say("Language code: " + orUnset(state.LanguageCode));
    player.say(std::string("Game state: ") + gameStateName(game.state)
               + (needsTelling(game) ? " (\"vk2l-cli doctor\" says what it means and what to do)" : ""));
    // The std::string in front is needed: backupStatus returns a plain char pointer, and two of
    // those cannot be added.
    player.say(std::string("Language backup: ") + backupStatus(game) + ", " + pathText(game.backupFile));
    player.say(std::string("No VK2L tags: ") + (session.stored.simpleDirs ? "on" : "off"));
    player.say("Selected mods: " + std::to_string(selected.size()));
    for (const std::string& name : selected)
        player.say("  " + name);
    player.say("Launcher folder: " + pathText(state.LauncherDir));
    player.say("Manual: " + pathText(session.manual));
}

} // namespace

void addStatusCommand(CLI::App& app, CommandTable& table)
{
    auto options = std::make_shared<StatusOptions>();
    CLI::App* status = app.add_subcommand("status", "What the launcher remembers: the folders, the language code, "
                                                    "the game's state read from its files, \"No VK2L tags\" and the "
                                                    "selected mods; and where it keeps its files and finds its manual.");
    status->add_flag("--json", options->json,
                     "Print {\"gameDir\", \"modDir\", \"languageCode\", \"state\", \"swapped\", \"languageBackup\", "
                     "\"untagged\", \"selected\", \"launcherDir\", \"manual\"}.");
    // These names are spelled out by hand, while the output takes them from gameStateName; a state
    // added or renamed there has to be changed here too.
    status->footer("The states: unswapped, swapped, swapped-without-backup, originals-back, modded-language, "
                   "backup-of-another-game, backup-of-moved-game, damaged-backup, interrupted, unrecognised, "
                   "game-folder-gone, no-game-folder. \"vk2l-cli doctor\" explains the one "
                   "the game is in.");
    // The captured copy keeps the options alive until the command runs, after this function has
    // returned.
    table.add(status, [options](const Environment& environment) { showStatus(environment, *options); });
}

} // namespace vk2l::cli
