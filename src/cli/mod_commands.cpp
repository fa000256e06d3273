// vk2l-cli mods: the scan and the catalogue it makes, in list order.

#include "cli/cli_session.h"
#include "cli/json_output.h"
#include "launch/stored_settings.h"
#include "platform/paths/native_path.h"

#include <iostream>
#include <memory>

namespace vk2l::cli {

namespace {

// The parser lets at most one of yes and no be set. With neither, the skin-mod questions go to the
// terminal.
struct ModsOptions {
    bool json = false;
    bool yes = false;
    bool no = false;
    bool names = false;
};

// The names alone, one a line, for the shell's completion, which runs this at every Tab: read
// without unpacking, asking, drawing or storing anything, not even the launcher's own folder.
void printModNames(const Environment& environment)
{
    // With true the player's lines keep off stdout, as under --json, so that the shell reads
    // nothing but names.
    TerminalPlayer player(environment.terminals, true);
    CliSession session(environment, "mods", player);
    session.scan(false);
    for (const std::string& name : session.modNames())
        std::cout << name << '\n';
}

// Builds one entry of the --json array, with its keys in the order written here. A readme that
// exists but is empty counts as none.
Json modRecord(const ModINFO& mod, bool ticked)
{
    Json files = Json::array();
    for (const LauncherPath& file : mod.Files)
        files.push_back(file.text());
    return Json{{"name", mod.Name},
                {"folder", pathText(mod.Folder)},
                {"ticked", ticked},
                {"files", std::move(files)},
                {"readme", mod.Readme.has_value() && !mod.Readme->empty()},
                {"screenshot", mod.HasScreenshot}};
}

// Settles who answers, scans, and fails if archives still wait, all before the first mod is
// printed. A script therefore gets either the whole list or none of it.
void listMods(const Environment& environment, const ModsOptions& options)
{
    TerminalPlayer player(environment.terminals, options.json);
    // As yes and no exclude each other, the value of yes is the answer for both: --yes gives true
    // and --no gives false. With neither the call is skipped, because false would answer no
    // unasked.
    if (options.yes || options.no)
        player.answerQuestions(options.yes);
    CliSession session(environment, "mods", player);
    // Without anyone to answer the skin-mod questions, every archive stays exactly as it is.
    const ModScanResult result = session.scan(player.canAnswerQuestions());
    if (!result.waitingArchives.empty())
        throw Failure("The archives of " + quotedNames(result.waitingArchives)
                      + " wait to be unpacked, which asks whether each is a simple skin mod: run on a terminal, or "
                        "answer with --yes or --no.");

    // Read after the scan, which fills the list the ticks belong to. Tick k goes with mod k in
    // both loops below.
    const std::vector<bool> ticks = session.storedTicks();
    const std::vector<ModINFO>& mods = session.state.Mods;
    if (options.json) {
        // Starts as an array, so that an empty mod folder prints [] and not null.
        Json catalogue = Json::array();
        for (std::size_t k = 0; k < mods.size(); ++k)
            catalogue.push_back(modRecord(mods[k], ticks[k]));
        printJson(catalogue);
    } else {
        for (std::size_t k = 0; k < mods.size(); ++k)
            player.say((ticks[k] ? "[x] " : "[ ] ") + mods[k].Name);
    }
    // Printed after the list in both forms; under --json these lines go to stderr and leave the
    // document whole.
    for (const std::string& line : scanMemo(result, mods.size(), session.state.ModDir))
        player.say(line);
}

} // namespace

void addModCommands(CLI::App& app, CommandTable& table)
{
    // Shared between the parser, which writes the fields later, and the action, whose copy of the
    // pointer keeps them alive after this function returns.
    auto options = std::make_shared<ModsOptions>();
    CLI::App* mods = app.add_subcommand(
        "mods", "Read the mod folder as the window's list does and print the mods in list order, [x] for the "
                "selected ones, then the memo's lines.");
    mods->add_flag("--json", options->json,
                   "Print an array of {\"name\", \"folder\", \"ticked\", \"files\", \"readme\", \"screenshot\"}; the "
                   "memo's lines go to stderr.");
    CLI::Option* yes = mods->add_flag("--yes", options->yes,
                                      "Answer yes to every skin-mod question: the mod's world, data and en folders "
                                      "are removed for good.");
    CLI::Option* no = mods->add_flag("--no", options->no, "Answer no to every skin-mod question: they are kept.");
    // One exclusion covers both directions: giving the two together is a parse error, and main
    // returns 2.
    yes->excludes(no);
    mods->add_flag("--names", options->names,
                   "Print only the mods' names, one a line, and leave every archive as it is (for shell completion).")
        ->excludes(yes)
        ->excludes(no)
        ->excludes("--json");
    mods->footer("A mod folder's .pod archives are unpacked into it and deleted, and for each one you are asked "
                 "whether the mod is a simple skin mod (Enter answers no). Without a terminal and without --yes or --no, "
                 "every archive is left as it is, the command names the mods whose archives wait, and it fails. An "
                 "archive that is not a version-3 POD archive never waits: it is named in the memo and left as it is.");
    // The choice is made when the action runs, since the flags are not yet parsed while the
    // command is being added.
    table.add(mods, [options](const Environment& environment) {
        if (options->names)
            printModNames(environment);
        else
            listMods(environment, *options);
    });
}

} // namespace vk2l::cli
