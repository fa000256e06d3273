// vk2l-cli install, remove: mods installed from downloaded archives into the mod folder, and a
// mod's folder removed.

#include "cli/cli_session.h"
#include "cli/mod_lookup.h"
#include "platform/paths/native_path.h"

#include <memory>

namespace vk2l::cli {

namespace {

struct InstallOptions {
    std::vector<std::string> archives;
    std::string name;
    bool replace = false;
};

struct RemoveOptions {
    std::string mod;
    bool yes = false;
};

// Installs one archive; false when it was not installed (the player has been told why).
bool installOne(CliSession& session, const std::filesystem::path& archive, const InstallOptions& options)
{
    TerminalPlayer& player = session.terminal;
    // A Ctrl-C stops the unpacking at its next entry; the half-made mod goes with it.
    const auto attempt = [&](bool replace) {
        ModInstallOutcome outcome;
        const TaskEnd end = player.runTask("Installing " + pathText(archive.filename()), [&](Progress& progress) {
            outcome = session.installMod(archive, options.name, replace, progress,
                                         [&progress] { return progress.stopRequested(); });
        });
        if (end == TaskEnd::Cancelled || outcome.install.status == InstallStatus::Cancelled)
            throw Interrupted();
        return outcome;
    };
    ModInstallOutcome outcome = attempt(options.replace);
    if (outcome.install.status == InstallStatus::Exists && outcome.available && !outcome.busy) {
        if (!player.interactive()) {
            player.error(installMessage(outcome, archive, session.lock().heldBy()).text
                         + " Install it with --replace to replace that mod.");
            return false;
        }
        const Player::Answer answer =
            player.showMessage(Player::Kind::Question, replaceQuestion(outcome.install), Player::Buttons::YesNoDefaultNo);
        if (answer != Player::Answer::Yes) {
            player.error("\"" + outcome.install.name + "\" was kept as it is. Nothing was installed.");
            return false;
        }
        outcome = attempt(true);
    }
    show(player, installMessage(outcome, archive, session.lock().heldBy()));
    return outcome.available && !outcome.busy && outcome.install.status == InstallStatus::Installed;
}

void install(const Environment& environment, const InstallOptions& options)
{
    if (!options.name.empty() && options.archives.size() > 1)
        throw UsageError("--name names one mod: give it with one ARCHIVE.");
    TerminalPlayer player(environment.terminals, false);
    CliSession session(environment, "install", player);
    bool allInstalled = true;
    for (const std::string& argument : options.archives)
        allInstalled = installOne(session, argumentPath(environment, argument), options) && allInstalled;
    // The list read again, as the window shows the new mod: a .pod it brought waits for the
    // questions of "vk2l-cli mods".
    const ModScanResult scan = session.scan(false);
    if (!scan.waitingArchives.empty())
        player.say("The archives of " + quotedNames(scan.waitingArchives)
                   + " wait to be unpacked: run `vk2l-cli mods` on a terminal to answer their questions.");
    if (!allInstalled)
        throw Failure();
}

void remove(const Environment& environment, const RemoveOptions& options)
{
    TerminalPlayer player(environment.terminals, false);
    if (options.yes)
        player.answerQuestions(true);
    if (!player.canAnswerQuestions())
        throw Failure("Removing a mod asks first: run on a terminal, or answer with --yes. Nothing was removed.");
    CliSession session(environment, "remove", player);
    session.scan(false);
    const std::size_t row = modRow(session, options.mod);
    const ModINFO mod = session.state.Mods[row];
    if (player.showMessage(Player::Kind::Question, removeQuestion(mod), Player::Buttons::YesNoDefaultNo)
        != Player::Answer::Yes)
        throw Failure("\"" + mod.Name + "\" was kept. Nothing was removed.");
    if (!session.removeMod(row))
        throw Failure(busyText(session.lock().heldBy()));
    player.say(removedText(mod));
}

} // namespace

void addInstallCommands(CLI::App& app, CommandTable& table)
{
    auto installOptions = std::make_shared<InstallOptions>();
#ifdef VK2L_MOD_INSTALL
    const char* const installHelp = "Install mods from downloaded archives (.zip, .7z, .rar, .tar, .tar.gz, .tar.bz2, "
                                    ".tar.xz, .tar.zst) as folders [VK2L]NAME of the mod folder.";
#else
    const char* const installHelp = "Install mods from downloaded archives as folders [VK2L]NAME of the mod folder: "
                                    "this build of the launcher reads no archive format, unpack the archive instead.";
#endif
    CLI::App* installCommand = app.add_subcommand("install", installHelp);
    installCommand->add_option("archives", installOptions->archives, "The downloaded archives")
        ->type_name("ARCHIVE")
        ->required();
    installCommand->add_option("--name", installOptions->name,
                               "The mod's name (one ARCHIVE only); default: the archive's name less its extensions")
        ->type_name("NAME");
    installCommand->add_flag("--replace", installOptions->replace,
                             "Replace a mod of that name; its folder goes once the new one is complete.");
    installCommand->footer(
        "A mod appears whole or not at all: the archive is unpacked into a hidden folder of the mod folder and renamed "
        "into place once complete. Entries that climb out of the folder, absolute names, links, special files and "
        "names the game cannot store refuse the archive, as does one that needs more than the free space. When every "
        "entry lies in one top folder that the game's language archive does not have, that folder is dropped; a top "
        "folder [VK2L]X names the mod X. A mod of that name asks on a terminal whether to replace it; elsewhere it "
        "needs --replace. A .pod archive in it waits for \"vk2l-cli mods\" and its questions.");
    table.add(installCommand,
              [installOptions](const Environment& environment) { install(environment, *installOptions); });

    auto removeOptions = std::make_shared<RemoveOptions>();
    CLI::App* removeCommand = app.add_subcommand("remove", "Delete a mod's folder with every file in it, after a question.");
    removeCommand->add_option("mod", removeOptions->mod, "The mod's name as the list shows it")
        ->type_name("MOD")
        ->required();
    removeCommand->add_flag("--yes", removeOptions->yes, "Answer the question yes: the folder is deleted for good.");
    removeCommand->footer("Links in the folder are removed as links; what they point to is never touched. Without a "
                          "terminal and without --yes nothing is removed.");
    table.add(removeCommand, [removeOptions](const Environment& environment) { remove(environment, *removeOptions); });
}

} // namespace vk2l::cli
