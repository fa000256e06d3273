// vk2l-cli files, show: which selected mod wins each file, and one mod's details.

#include "cli/cli_session.h"
#include "cli/json_output.h"
#include "cli/mod_lookup.h"
#include "mods/mod_details.h"
#include "platform/paths/native_path.h"

#include <algorithm>
#include <memory>

namespace vk2l::cli {

namespace {

struct FilesOptions {
    bool json = false;
    std::string pattern;
};

struct ShowOptions {
    std::string mod;
    bool json = false;
};

// The value has two JSON types: a boolean when the answer is known and the string "unknown" when
// it is not. A reader must not treat it as a plain boolean, since a non-empty string may count as
// true.
Json replacementJson(GameReplacement replaces)
{
    switch (replaces) {
    case GameReplacement::Yes: return true;
    case GameReplacement::No: return false;
    case GameReplacement::Unknown: break;
    }
    return "unknown";
}

std::string replacementText(GameReplacement replaces)
{
    switch (replaces) {
    case GameReplacement::Yes: return "replaces a game file";
    case GameReplacement::No: return "a new file";
    case GameReplacement::Unknown: break;
    }
    return "game file unknown (no language backup)";
}

// Scans the mods, asks the session for the winners among the stored ticks, and prints them as an
// array or as lines. The scan has to come first, because it supplies the list that the winners are
// worked out from.
void listFiles(const Environment& environment, const FilesOptions& options)
{
    TerminalPlayer player(environment.terminals, options.json);
    CliSession session(environment, "files", player);
    session.scan(false);
    // Paths are spelled with backslashes, as the game's archive spells them; a slash means one too.
    std::string pattern = options.pattern;
    std::replace(pattern.begin(), pattern.end(), '/', '\\');
    const FileWinners winners = session.fileWinners(session.storedTicks(), pattern);
    if (options.json) {
        // With no matching file this prints an empty array, not a sentence, so the output stays
        // readable by a program.
        Json files = Json::array();
        for (const FileWinner& file : winners.files)
            files.push_back(Json{{"path", file.path},
                                 {"mods", file.mods},
                                 {"winner", file.winner},
                                 {"replacesGame", replacementJson(file.replacesGame)}});
        printJson(files);
        return;
    }
    if (winners.files.empty())
        player.say(options.pattern.empty() ? "No selected mod supplies a file."
                                           : "No selected mod supplies a file matching \"" + options.pattern + "\".");
    for (const FileWinner& file : winners.files) {
        std::string line = file.path + ": " + file.winner;
        // The winner is the last of the mods, so the rest are those it beats: with A, B and C the
        // line names C and then says it is over A and B. The size test also keeps end() - 1 valid
        // and leaves out empty brackets for a single mod.
        if (file.mods.size() > 1) {
            const std::vector<std::string> over(file.mods.begin(), file.mods.end() - 1);
            line += " (over " + quotedNames(over) + ")";
        }
        player.say(line + "; " + replacementText(file.replacesGame));
    }
    if (!options.pattern.empty())
        return; // the mods that lose every file are told with the whole table
    // Losers are row numbers in the session's mod list, so they must be looked up in that same
    // list, with no new scan in between.
    for (const std::size_t loser : winners.losers)
        player.say("\"" + session.state.Mods[loser].Name + "\" wins none of its files: later mods replace them all.");
}

// Only exactly 1 takes the singular: "1 byte", but "0 bytes" and "2 bytes".
std::string sizeText(std::uint64_t bytes) { return byteCount(bytes) + (bytes == 1 ? " byte" : " bytes"); }

// Looks up one mod in a fresh list and prints its details, either as one JSON object or as lines.
// Selection plays no part: the stored ticks are not read, so an unticked mod can be shown as well.
void showMod(const Environment& environment, const ShowOptions& options)
{
    TerminalPlayer player(environment.terminals, options.json);
    CliSession session(environment, "show", player);
    session.scan(false);
    // modRow turns the typed name into a row of the list just scanned; before the scan there would
    // be no current list to search.
    const ModDetails details = modDetails(session.state.Mods[modRow(session, options.mod)]);
    if (options.json) {
        printJson(Json{{"name", details.name},
                       {"folder", pathText(details.folder)},
                       {"readme", details.readme},
                       {"screenshot", details.screenshot ? Json(pathText(*details.screenshot)) : Json(nullptr)},
                       {"files", details.fileCount},
                       {"size", details.totalSize},
                       {"waitingArchives", details.waitingArchives},
                       {"unreadable", details.unreadable}});
        return;
    }
    player.say(details.name);
    player.say("Folder: " + pathText(details.folder));
    player.say("Files: " + std::to_string(details.fileCount) + ", " + sizeText(details.totalSize));
    player.say("Screenshot: " + (details.screenshot ? pathText(*details.screenshot) : std::string("none")));
    // Waiting archives and unreadable items get lines only when they exist, whereas the JSON
    // carries both keys regardless.
    if (!details.waitingArchives.empty())
        player.say("Archives waiting to be unpacked (run `vk2l-cli mods` on a terminal): "
                   + quotedNames(details.waitingArchives));
    for (const std::string& unreadable : details.unreadable)
        player.say("Cannot be read now: " + unreadable);
    // The readme is held as lines. When there are none, the text says so and stops, so that no
    // bare heading is printed; the JSON carries the empty list as it is.
    if (details.readme.empty()) {
        player.say("No readme.");
        return;
    }
    player.say("Readme:");
    for (const std::string& line : details.readme)
        player.say("  " + line);
}

} // namespace

void addFilesCommands(CLI::App& app, CommandTable& table)
{
    // Parsing writes into this object after the function has returned, and the action reads it
    // later; the shared pointer in the lambda keeps it alive for both.
    auto filesOptions = std::make_shared<FilesOptions>();
    CLI::App* filesCommand = app.add_subcommand(
        "files", "For every file the selected mods supply: the mods that supply it in list order, the one that wins "
                 "it (the last), and whether it replaces a file of the game's language archive.");
    // Leaving the pattern out keeps the string empty, which listFiles takes as the whole table,
    // including the mods that win nothing.
    filesCommand->add_option("pattern", filesOptions->pattern,
                      "Only paths matching this wildcard (* and ?), letter case ignored, as in \"art\\*.tex\"")
        ->type_name("PATTERN");
    filesCommand->add_flag("--json", filesOptions->json,
                    "Print an array of {\"path\", \"mods\", \"winner\", \"replacesGame\"}; replacesGame is true, false "
                    "or \"unknown\" without a language backup.");
    filesCommand->footer("The mod folder is read without unpacking anything. Move a mod with \"vk2l-cli order\" to change "
                  "which one wins.");
    table.add(filesCommand, [filesOptions](const Environment& environment) { listFiles(environment, *filesOptions); });

    auto showOptions = std::make_shared<ShowOptions>();
    CLI::App* showCommand = app.add_subcommand("show", "One mod's folder, readme, screenshot, file count and size, and its "
                                                "archives waiting to be unpacked.");
    showCommand->add_option("mod", showOptions->mod, "The mod's name as the list shows it")->type_name("MOD")->required();
    showCommand->add_flag("--json", showOptions->json,
                   "Print {\"name\", \"folder\", \"readme\", \"screenshot\", \"files\", \"size\", \"waitingArchives\", "
                   "\"unreadable\"}.");
    table.add(showCommand, [showOptions](const Environment& environment) { showMod(environment, *showOptions); });
}

} // namespace vk2l::cli
