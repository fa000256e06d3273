// vk2l-cli backup, restore, conflicts: the game's files and the clashes of the selected mods.

#include "cli/cli_session.h"
#include "cli/json_output.h"
#include "launch/archive_swap.h"
#include "launch/conflict_check.h"
#include "launch/game_files.h"
#include "platform/paths/native_path.h"

#include <memory>

namespace vk2l::cli {

namespace {

struct ConflictOptions {
    bool json = false;
};

// The window offers "Backup" only in the unswapped state and "Restore" only in the swapped one.
void backup(const Environment& environment)
{
    TerminalPlayer player(environment.terminals, false);
    CliSession session(environment, player);
    const std::filesystem::path languageBackup = languageBackupPath(session.state.LauncherDir);
    if (hasLanguageBackup(session.state.LauncherDir))
        throw Failure("The language backup \"" + pathText(languageBackup)
                      + "\" is there already: the archives are swapped, \"vk2l-cli restore\" swaps them back.");
    if (!Backup(session.state, player))
        player.failAsTold();
}

void restore(const Environment& environment)
{
    TerminalPlayer player(environment.terminals, false);
    CliSession session(environment, player);
    const std::filesystem::path languageBackup = languageBackupPath(session.state.LauncherDir);
    if (!hasLanguageBackup(session.state.LauncherDir))
        throw Failure("There is no language backup \"" + pathText(languageBackup)
                      + "\": the archives are not swapped, there is nothing to restore.");
    if (session.state.GameDir.empty()) {
        player.warning("Velkaranth 2 dir not set!"); // as "Backup" says it
        player.failAsTold();
    }
    if (!Restore(session.state, player))
        player.failAsTold();
}

void listConflicts(const Environment& environment, const ConflictOptions& options)
{
    TerminalPlayer player(environment.terminals, options.json);
    CliSession session(environment, player);
    session.scan(false);
    const std::vector<ClashingPair> pairs = findConflicts(session.state.Mods, session.storedTicks());
    if (options.json) {
        Json list = Json::array();
        for (const ClashingPair& pair : pairs)
            list.push_back(Json{{"first", pair.first}, {"second", pair.second}, {"paths", pair.paths}});
        printJson(Json{{"pairs", std::move(list)}});
        return;
    }
    if (pairs.empty()) {
        player.say("No two selected mods supply the same file.");
        return;
    }
    // The window's message without its question: nothing is asked here.
    const std::string message = conflictMessage(pairs);
    player.say(message.substr(0, message.rfind("\r\n\r\n")));
}

} // namespace

void addGameCommands(CLI::App& app, CommandTable& table)
{
    CLI::App* backupCommand = app.add_subcommand(
        "backup", "\"Backup\": copy the untouched language.pod beside the launcher as language.backup, check the copy, "
                  "and swap language.pod with the sound archive W32??SND.pod.");
    table.add(backupCommand, backup);

    CLI::App* restoreCommand = app.add_subcommand(
        "restore", "\"Restore\": swap the two archives back, put the untouched language.pod back in place, and remove "
                   "the language backup once the copy is checked.");
    table.add(restoreCommand, restore);

    auto options = std::make_shared<ConflictOptions>();
    CLI::App* conflicts = app.add_subcommand(
        "conflicts", "The selected mods that supply the same files, as \"Launch!\" would warn of them: in each pair "
                     "the mod that comes later in the list first, names and paths upper-cased.");
    conflicts->add_flag("--json", options->json,
                        "Print {\"pairs\": [{\"first\", \"second\", \"paths\"}, ...]} in the window's order.");
    conflicts->footer("The mod folder is read without unpacking anything.");
    table.add(conflicts, [options](const Environment& environment) { listConflicts(environment, *options); });
}

} // namespace vk2l::cli
