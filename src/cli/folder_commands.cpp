// vk2l-cli folders, vk2l-cli untagged: "Set VK2 dir", "Set MOD dir" and the "No VK2L tags" box.

#include "cli/cli_session.h"
#include "launch/tag_box.h"
#include "platform/fs/file_ops.h"
#include "platform/paths/native_path.h"

#include <memory>

namespace vk2l::cli {

namespace {

struct FolderOptions {
    std::string game;
    std::string mods;
    bool gameGiven = false; // an empty DIR is given too, and refused
    bool modsGiven = false;
};

std::filesystem::path existingFolder(const Environment& environment, const std::string& argument)
{
    // The window's chooser confirms only folders that exist; a typing error is not remembered.
    const std::filesystem::path folder = argumentPath(environment, argument);
    if (!directoryExists(folder))
        throw Failure("There is no folder \"" + pathText(folder) + "\".");
    return folder;
}

// After the tag box, the window rescans the list: the terminal shows what the memo then says.
// On a terminal the scan prepares the mods' archives and asks its questions as the window's does;
// elsewhere archives wait for "vk2l-cli mods".
void refreshList(CliSession& session)
{
    const ModScanResult result = session.scan(session.terminal.interactive());
    for (const std::string& line : scanMemo(result, session.state.Mods.size(), session.state.ModDir))
        session.terminal.say(line);
    if (!result.waitingArchives.empty())
        session.terminal.say("Archives wait to be unpacked in " + quotedNames(result.waitingArchives)
                             + ": \"vk2l-cli mods\" unpacks them.");
}

[[noreturn]] void busy(CliSession& session) { throw Failure(busyText(session.lock().heldBy())); }

// The tag box's handler once its tick is wanted: its rule, the rescan, the tick stored.
void setTagBox(CliSession& session, bool wanted)
{
    const bool ticked = tagBoxTick(session.state, wanted);
    session.stored.simpleDirs = ticked;
    refreshList(session);
    if (!session.saveSimpleDirs(ticked))
        busy(session);
    session.terminal.say(std::string("No VK2L tags: ") + (ticked ? "on" : "off"));
}

void setFolders(const Environment& environment, const FolderOptions& options)
{
    TerminalPlayer player(environment.terminals, false);
    const std::filesystem::path game = options.gameGiven ? existingFolder(environment, options.game) : std::filesystem::path();
    const std::filesystem::path mods = options.modsGiven ? existingFolder(environment, options.mods) : std::filesystem::path();
    CliSession session(environment, "folders", player);
    if (!game.empty()) {
        const GameFolderOutcome outcome = session.chooseGameFolder(game);
        for (const Message& message : gameFolderMessages(outcome, session.lock().heldBy(), terminalWords())) {
            show(player, message);
            // "Could not find Velkaranth 2 executable!", "Could not find any W32??SND.pod!": in which folder.
            if (message.kind == Player::Kind::Error && outcome.result != GameFolderOutcome::Result::Busy)
                player.sayPath(message.kind, game);
        }
        if (outcome.result != GameFolderOutcome::Result::Set)
            player.failAsTold(); // nothing was stored
        // The window keeps the language code until its close stores it; the terminal has no later.
        if (!session.saveLanguageCode())
            busy(session);
        if (player.errorShown())
            player.failAsTold(); // no sound archive: the folder is stored, the code is as it was
        player.say("Velkaranth 2 folder: " + pathText(session.state.GameDir) + ", language code "
                   + session.state.LanguageCode);
    }
    if (!mods.empty()) {
        if (!session.chooseModFolder(mods))
            busy(session);
        player.say("MOD folder: " + pathText(session.state.ModDir));
        setTagBox(session, session.stored.simpleDirs);
    }
}

void setUntagged(const Environment& environment, const std::string& onOrOff)
{
    TerminalPlayer player(environment.terminals, false);
    CliSession session(environment, "untagged", player);
    setTagBox(session, onOrOff == "on");
}

} // namespace

void addFolderCommands(CLI::App& app, CommandTable& table)
{
    auto options = std::make_shared<FolderOptions>();
    CLI::App* folders = app.add_subcommand(
        "folders", "Set the game's folder (\"Set VK2 dir\") and the mod folder (\"Set MOD dir\"), as the window does "
                   "with a folder you confirmed.");
    CLI::Option* game = folders->add_option("--game", options->game,
                        "The game's folder: it must hold morva2.exe or vk2.exe; the language code is taken from its "
                        "W32??SND.pod and stored.")
        ->type_name("DIR");
    CLI::Option* mods = folders->add_option("--mods", options->mods,
                        "The folder whose sub-folders are the mods. \"No VK2L tags\" is then turned off when it is the "
                        "game's folder, and the list is read again.")
        ->type_name("DIR");
    folders->require_option(1, 2);
    folders->footer("With both, the game's folder is set first.");
    table.add(folders, [options, game, mods](const Environment& environment) {
        options->gameGiven = game->count() > 0;
        options->modsGiven = mods->count() > 0;
        setFolders(environment, *options);
    });

    auto onOrOff = std::make_shared<std::string>();
    CLI::App* untagged = app.add_subcommand(
        "untagged", "The \"No VK2L tags\" box: on, every folder below the mod folder is a mod; off, only folders "
                    "named [VK2L]... are. It stays off while the mod folder is the game's folder.");
    untagged->add_option("state", *onOrOff, "on or off")->required()->check(CLI::IsMember({"on", "off"}));
    untagged->footer("The stored selection is left as it is: a selected mod that the list no longer shows is ticked "
                     "again once it shows.");
    table.add(untagged, [onOrOff](const Environment& environment) { setUntagged(environment, *onOrOff); });
}

} // namespace vk2l::cli
