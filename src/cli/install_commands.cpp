// vk2l-cli install, remove: mods installed from downloaded archives into the mod folder, and a
// mod's folder removed.

#include "cli/cli_session.h"
#include "cli/interrupt.h"
#include "cli/launch_log.h"
#include "cli/mod_lookup.h"
#include "platform/paths/native_path.h"
#include "session/log_texts.h"

#include <memory>

namespace vk2l::cli {

namespace {

// Installs downloaded archives as mods and removes a mod's folder, including the questions,
// messages and exit status on the terminal. install() takes the archives one after another in a
// single session; installOne() makes one attempt, may ask and make a second one that replaces, and
// returns how it ended. A cancel stops the loop, while an archive that could not be installed lets
// the next one go ahead and makes the command fail at the end. remove() scans first, finds the
// mod's row by its name, asks, and then removes it.
struct InstallOptions {
    std::vector<std::string> archives;
    std::string name;
    bool replace = false;
    bool keepTopFolder = false;
    bool dropTopFolder = false;
};

struct RemoveOptions {
    std::string mod;
    bool yes = false;
    bool permanently = false;
};

// Installed, Cancelled or not installed; a cancel after an archive was installed stops the rest.
enum class InstallEnd { Installed, NotInstalled, Cancelled };

// Installs one archive (the player has been told how it went).
InstallEnd installOne(CliSession& session, const std::filesystem::path& archive, const InstallOptions& options)
{
    TerminalPlayer& player = session.terminal;
    // Three-valued: true keeps the top folder, false drops it, and no value leaves the decision to
    // the install. The parser refuses both flags together, so the order of the tests does not
    // matter.
    const std::optional<bool> keep =
        options.keepTopFolder ? std::optional<bool>(true) : options.dropTopFolder ? std::optional<bool>(false) : std::nullopt;
    // A Ctrl-C stops the unpacking at its next entry; the half-made mod goes with it. One that
    // comes once the mod is in place changes nothing: the install is done, and says so.
    bool cancelled = false;
    // Runs one whole install and sets cancelled anew, so the flag speaks of the latest attempt and
    // has to be tested after each call. The task fills outcome through a reference, which is read
    // once runTask() has returned.
    const auto attempt = [&](bool replace) {
        ModInstallOutcome outcome;
        const TaskEnd end = player.runTask("Installing " + pathText(archive.filename()), [&](Progress& progress) {
            outcome = session.installMod(archive, options.name, replace, progress,
                                         [&progress] { return progress.stopRequested(); }, keep);
        });
        // A stop can show in the install's status or in the task's end. The task's end counts only
        // if the mod is not in place: Cancelled with status Installed leaves the flag false, and
        // the success is reported as usual.
        cancelled = outcome.install.status == InstallStatus::Cancelled
                 || (end == TaskEnd::Cancelled && outcome.install.status != InstallStatus::Installed);
        return outcome;
    };
    const LaunchLog log;
    ModInstallOutcome outcome = attempt(options.replace);
    if (cancelled) {
        log.write(installCancelledLine(archive));
        return InstallEnd::Cancelled;
    }
    // The question makes sense only if the name clash is what stood in the way. When the outcome
    // is busy or not available, the code goes on to installMessage() below, which words that
    // instead.
    if (outcome.install.status == InstallStatus::Exists && outcome.available && !outcome.busy) {
        // Without a terminal there is no question: the refusal is printed with the advice to use
        // --replace, while the log gets the refusal alone.
        if (!player.interactive()) {
            const std::string refused = installMessage(outcome, archive, session.lock().heldBy()).text;
            player.error(refused + " Install it with --replace to replace that mod.");
            log.write(refused);
            return InstallEnd::NotInstalled;
        }
        const Player::Answer answer =
            player.showMessage(Player::Kind::Question, replaceQuestion(outcome.install), Player::Buttons::YesNoDefaultNo);
        // Any answer but Yes keeps the existing mod, and No is the default button. This counts as
        // not installed, so the command goes on with the next archive but ends with exit code 1.
        if (answer != Player::Answer::Yes) {
            player.error("\"" + outcome.install.name + "\" was kept as it is. Nothing was installed.");
            log.write(keptModLine(outcome.install.name, archive));
            return InstallEnd::NotInstalled;
        }
        // The first attempt installed nothing, so the install is run again from the start, this
        // time allowed to replace. A Ctrl-C can come here too, hence the second test.
        outcome = attempt(true);
        if (cancelled) {
            log.write(installCancelledLine(archive));
            return InstallEnd::Cancelled;
        }
    }
    Message message = installMessage(outcome, archive, session.lock().heldBy());
    // The advice includes --replace because the mod just installed now holds that name, so
    // installing the archive again would otherwise meet it as an existing mod.
    if (outcome.install.status == InstallStatus::Installed && outcome.install.topFolderUndecided)
        message.text += " Everything lies in the folder \"" + outcome.install.topFolder
                      + "\", which was kept as the mod's own: install with --drop-top-folder --replace if it is a wrapper.";
    show(player, message);
    log.write(message.text);
    // The status alone does not decide: a busy or unavailable outcome is not an install, whatever
    // its status says.
    return outcome.available && !outcome.busy && outcome.install.status == InstallStatus::Installed ? InstallEnd::Installed
                                                                                                  : InstallEnd::NotInstalled;
}

void install(const Environment& environment, const InstallOptions& options)
{
    // Checked before the session is created, so nothing has been started when it fails. With two
    // archives both would be installed under the one name. Ends with exit code 2.
    if (!options.name.empty() && options.archives.size() > 1)
        throw UsageError("--name names one mod: give it with one ARCHIVE.");
    TerminalPlayer player(environment.terminals, false);
    CliSession session(environment, "install", player);
    bool allInstalled = true;
    bool anyInstalled = false;
    for (const std::string& argument : options.archives) {
        const std::filesystem::path archive = argumentPath(environment, argument);
        const InstallEnd end = installOne(session, archive, options);
        if (end == InstallEnd::Cancelled) {
            // The default text says that nothing was changed, which holds only while no earlier
            // archive was installed. If the first of two went in and the second was cancelled, the
            // text names the second; the exit code is 130 in both cases.
            if (!anyInstalled)
                throw Interrupted();
            // What is installed stays installed and was said; only the rest was not.
            throw Interrupted("The install of \"" + pathText(archive) + "\" was cancelled. Nothing was installed from it.");
        }
        // One success and one refusal leave anyInstalled true and allInstalled false: a later
        // cancel is worded for a partial install, and without a cancel the command still ends with
        // exit code 1.
        anyInstalled = anyInstalled || end == InstallEnd::Installed;
        allInstalled = end == InstallEnd::Installed && allInstalled;
    }
    // The list read again, as the window shows the new mod: a .pod it brought waits for the
    // questions of "vk2l-cli mods". A Ctrl-C that came as the last install ended only skips it.
    if (!InterruptStops::flag().load()) {
        const ModScanResult scan = session.scan(false);
        if (!scan.waitingArchives.empty())
            player.say("The archives of " + quotedNames(scan.waitingArchives)
                       + " wait to be unpacked: run `vk2l-cli mods` on a terminal to answer their questions.");
    }
    // The text is empty because installOne() has already told the player about the archives that
    // were not installed.
    if (!allInstalled)
        throw Failure();
}

void remove(const Environment& environment, const RemoveOptions& options)
{
    TerminalPlayer player(environment.terminals, false);
    // Comes before the check below, which would otherwise refuse --yes where there is no terminal.
    if (options.yes)
        player.answerQuestions(true);
    // Refused before the session is created, so neither the scan nor the removal has begun.
    if (!player.canAnswerQuestions())
        throw Failure("Removing a mod asks first: run on a terminal, or answer with --yes. Nothing was removed.");
    CliSession session(environment, "remove", player);
    // Fills the mod list that modRow() searches and that row indexes, so it has to come first. The
    // archives stay packed, since nothing needs preparing for a removal.
    session.scan(false);
    const std::size_t row = modRow(session, options.mod);
    // A copy and not a reference, because the name and the texts are still needed after
    // removeMod(), when the row may no longer hold this mod.
    const ModINFO mod = session.state.Mods[row];
    if (player.showMessage(Player::Kind::Question, removeQuestion(mod, options.permanently), Player::Buttons::YesNoDefaultNo)
        != Player::Answer::Yes)
        throw Failure("\"" + mod.Name + "\" was kept. Nothing was removed.");
    // False is told as the launcher being busy, with the holder of the lock named. The removal is
    // logged and announced only after this test has passed.
    if (!session.removeMod(row, options.permanently))
        throw Failure(busyText(session.lock().heldBy()));
    LaunchLog().write(removedText(mod, options.permanently));
    player.say(removedText(mod, options.permanently));
}

} // namespace

void addInstallCommands(CLI::App& app, CommandTable& table)
{
    auto installOptions = std::make_shared<InstallOptions>();
#ifdef VK2L_MOD_INSTALL
    // The build setting changes only the help text here; the command and its options are
    // registered either way.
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
                               "The mod's name (one ARCHIVE only); default: the name of the wrapper folder it drops, "
                               "else the archive's name less its extensions")
        ->type_name("NAME");
    CLI::Option* keep = installCommand->add_flag("--keep-top-folder", installOptions->keepTopFolder,
                                                 "Keep the archive's one top folder as the mod's own folder.");
    // The parser refuses this flag together with --keep-top-folder, which is what lets
    // installOne() test the one before the other.
    installCommand
        ->add_flag("--drop-top-folder", installOptions->dropTopFolder,
                   "Drop the archive's one top folder as a wrapper: its contents become the mod.")
        ->excludes(keep);
    installCommand->add_flag("--replace", installOptions->replace,
                             "Replace a mod of that name; its folder goes once the new one is complete.");
    installCommand->footer(
        "A mod appears whole or not at all: the archive is unpacked into a hidden folder of the mod folder and renamed "
        "into place once complete. Entries that climb out of the folder, absolute names, links, special files and "
        "names the game cannot store refuse the archive, as does one that needs more than the free space. When every "
        "entry lies in one top folder, that folder is a wrapper and dropped when it is tagged [VK2L], or holds the "
        "mod's readme or screenshot, or holds the game's top names; it is kept when it is one of the game's top names "
        "or holds none of those. When that cannot be told it is kept, and the outcome says so. A dropped wrapper names "
        "the mod (less its tag). A mod of that name asks on a terminal whether to replace it; elsewhere it "
        "needs --replace. A .pod archive in it waits for \"vk2l-cli mods\" and its questions.");
    table.add(installCommand,
              [installOptions](const Environment& environment) { install(environment, *installOptions); });

    // Separate from the install options, so the two commands share no values; the action's copy of
    // the pointer keeps the struct alive while the parser fills it.
    auto removeOptions = std::make_shared<RemoveOptions>();
    CLI::App* removeCommand =
        app.add_subcommand("remove", "Move a mod's folder to the trash, after a question; it leaves the selection and the order.");
    removeCommand->add_option("mod", removeOptions->mod, "The mod's name as the list shows it")
        ->type_name("MOD")
        ->required();
    removeCommand->add_flag("--yes", removeOptions->yes, "Answer the question yes.");
    removeCommand->add_flag("--permanently", removeOptions->permanently,
                            "Delete the folder with every file in it for good instead of moving it to the trash.");
    removeCommand->footer("The trash is the desktop's (the Recycle Bin on Windows), from which the folder can be put "
                          "back. With --permanently, links in the folder are removed as links; what they point to is "
                          "never touched. Without a terminal and without --yes nothing is removed.");
    table.add(removeCommand, [removeOptions](const Environment& environment) { remove(environment, *removeOptions); });
}

} // namespace vk2l::cli
