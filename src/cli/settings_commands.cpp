// vk2l-cli settings: the configuration page's 27 entries of the game's settings file.

#include "cli/cli_session.h"
#include "cli/json_output.h"
#include "gamesettings/ini_file.h"
#include "gamesettings/setting_input.h"
#include "gamesettings/setting_text.h"
#include "platform/fs/file_ops.h"

#include <array>
#include <map>
#include <memory>

namespace vk2l::cli {

namespace {

// Set by the parser and read when the command runs.
struct ShowOptions {
    bool json = false;
};

// What "Reload" says when there is no settings file to load.
constexpr const char* noSettingsFile = "Velkaranth 2 directory not set?";

// Both show and set go through here, so neither reads or writes entries unless the file exists.
std::filesystem::path settingsFile(const CliSession& session)
{
    const std::filesystem::path file = gameSettingsFile(session.state.GameDir);
    // Without a game folder there is no useful path to show, so the failure then carries an empty
    // one; otherwise it names the file that was looked for.
    if (!fileExists(file))
        throw Failure(noSettingsFile, session.state.GameDir.empty() ? std::filesystem::path() : file);
    return file;
}

// Prints each entry through settingText, so both output forms show the same value text. Only the
// JSON form tells whether the entry really stands in the file.
void showSettings(const Environment& environment, const ShowOptions& options)
{
    TerminalPlayer player(environment.terminals, options.json);
    CliSession session(environment, "settings show", player);
    const std::filesystem::path file = settingsFile(session);
    // The values include defaults for entries the file lacks, so present is read separately to
    // tell a default from a stored value. Index i means the same entry in rows, values and
    // present.
    const GameSettingsValues values = readGameSettings(file);
    const std::array<bool, gameSettingCount> present = gameSettingsInFile(file);
    const auto& rows = gameSettingRows();
    Json document = Json::object();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (options.json)
            document[rows[i].writeKey] = Json{{"value", settingText(rows[i], values[i])}, {"present", present[i]}};
        else
            player.say(std::string(rows[i].writeKey) + "=" + settingText(rows[i], values[i]));
    }
    // The loop only collects for JSON, so that the output is one whole document and not a piece
    // for each entry.
    if (options.json)
        printJson(document);
}

// Every assignment checked before the file is touched; a later one for the same entry wins.
std::map<std::size_t, SettingValue> parseAssignments(const std::vector<std::string>& assignments)
{
    std::map<std::size_t, SettingValue> changes;
    for (const std::string& assignment : assignments) {
        // The first = splits the text, so a value may contain more of them: K=a=b gives the key K
        // and the value a=b. K= gives an empty value, which settingFromInput judges like any
        // other.
        const std::size_t equals = assignment.find('=');
        if (equals == std::string::npos)
            throw UsageError("\"" + assignment + "\" is not KEY=VALUE.");
        const std::string key = assignment.substr(0, equals);
        const std::optional<std::size_t> row = gameSettingByWrittenKey(key);
        if (!row)
            throw UsageError("There is no setting \"" + key + "\": \"vk2l-cli settings show\" names them all.");
        const GameSettingRow& setting = gameSettingRows()[*row];
        const std::string given = assignment.substr(equals + 1);
        const std::optional<SettingValue> value = settingFromInput(setting, given);
        if (!value)
            throw UsageError(std::string(setting.writeKey) + " takes " + settingInputRule(setting) + ", not \"" + given
                             + "\"; nothing was written.");
        // The map is keyed by row, not by the typed key, so two spellings of one key share a
        // place: Hz=22050 hz=44100 leaves 44100. An earlier assignment is still checked even when
        // a later one replaces it.
        changes[*row] = *value;
    }
    return changes;
}

// What the file holds for each entry as its text stands, under the name the page reads it by;
// absentEntry for an entry it lacks.
constexpr const char* absentEntry = "\n";

std::vector<std::string> entriesInFile(const std::filesystem::path& file)
{
    // An entry that is missing and one that is there but empty would both read as "" below, so
    // presence is asked for separately.
    const std::array<bool, gameSettingCount> present = gameSettingsInFile(file);
    TIniFile ini(file);
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < gameSettingCount; ++i) {
        const GameSettingRow& row = gameSettingRows()[i];
        // The raw text is kept, not the converted value, because the later comparison is about
        // what changes in the file. A missing entry gets the line break of absentEntry, which the
        // text of a single INI line cannot contain.
        entries.push_back(present[i] ? ini.ReadString(row.readSection, row.readKey, "") : absentEntry);
    }
    return entries;
}

// Save writes all 27 entries: those whose text it changed or added, one a line in the order it
// writes them, and how many it wrote as they were.
void tellWrittenEntries(TerminalPlayer& player, const std::vector<std::string>& before, const GameSettingsValues& values)
{
    std::size_t unchanged = 0;
    // The loop follows the order of writing, but i is still the entry's row, which is what before
    // and values are indexed by.
    for (const std::size_t i : gameSettingWriteOrder()) {
        const GameSettingRow& row = gameSettingRows()[i];
        const std::string written = settingText(row, values[i]);
        // Text is compared, not meaning: an entry that Save merely spells differently is reported
        // as changed even if nobody assigned it.
        if (before[i] == written) {
            ++unchanged;
            continue;
        }
        const std::string entry = std::string(row.writeKey) + "=" + written;
        // This must test for absentEntry, or the marker itself would be printed as the old value.
        player.say(before[i] == absentEntry ? entry + " (added: the file did not hold it)"
                                            : entry + " (was \"" + before[i] + "\")");
    }
    // Of 27 entries with 2 changed or added, this says "The other 25"; with none changed it says
    // "All 27".
    player.say(unchanged == gameSettingCount ? "All " + std::to_string(unchanged) + " entries were written as they were."
                                             : "The other " + std::to_string(unchanged) + " entries were written as they were.");
}

// Applies the assignments on top of everything the file holds and saves the full set, since saving
// writes all entries and not just the ones named.
void setSettings(const Environment& environment, const std::vector<std::string>& assignments)
{
    // Parsed before the session is made, so a bad assignment ends the command with the settings
    // file not even opened.
    const std::map<std::size_t, SettingValue> changes = parseAssignments(assignments);
    TerminalPlayer player(environment.terminals, false);
    CliSession session(environment, "settings set", player);
    // "Save" writes what the page holds: the file as loaded, with the changes made on the page.
    const std::filesystem::path file = settingsFile(session);
    GameSettingsValues values = readGameSettings(file);
    // Entries without an assignment keep the value just read.
    for (const auto& [row, value] : changes)
        values[row] = value;
    // Must be read before the save: afterwards the file already holds the new text, and the report
    // would find nothing changed.
    const std::vector<std::string> before = entriesInFile(file);
    // On false nothing below runs, so the update is not announced and no entries are listed.
    if (!session.saveGameSettings(values))
        throw Failure(busyText(session.lock().heldBy()));
    player.information("Morva.ini updated.");
    player.sayPath(Player::Kind::Information, file);
    tellWrittenEntries(player, before, values);
}

} // namespace

// Adds settings with its two subcommands and gives each a callback. What the parser fills is held
// by shared pointers, because parsing and running both happen after this function has returned.
void addSettingsCommands(CLI::App& app, CommandTable& table)
{
    CLI::App* settings = app.add_subcommand("settings", "The game's own settings (system/morva.ini in its folder), "
                                                        "as the \"VK2 Configuration\" page shows and saves them.");
    // settings alone is not a command; show or set has to follow.
    settings->require_subcommand(1);

    auto showOptions = std::make_shared<ShowOptions>();
    CLI::App* show = settings->add_subcommand("show", "Print the page's 27 entries as it loads them, KEY=VALUE, each "
                                                      "in the form Save writes it.");
    show->add_flag("--json", showOptions->json,
                   "Print {\"KEY\": {\"value\": \"...\", \"present\": true}, ...} in the page's order; \"present\" is "
                   "false for an entry the file lacks, which shows the page's default.");
    table.add(show, [showOptions](const Environment& environment) { showSettings(environment, *showOptions); });

    // Collects every KEY=VALUE in the order typed, which parseAssignments relies on to let the
    // last one win.
    auto assignments = std::make_shared<std::vector<std::string>>();
    CLI::App* set = settings->add_subcommand(
        "set", "Change entries and save all 27 as the page's Save does (its order and conversions); a value the page "
               "could not produce is refused and nothing is written.");
    set->add_option("assignments", *assignments, "KEY=VALUE with KEY as \"settings show\" prints it (any letter case)")
        ->type_name("KEY=VALUE")
        ->required();
    set->footer("Each value must be one the page can produce: gamePIXX and gamePIXY a whole number from 1 to 9999, "
                "gameBPP 16 or 32, Hz a whole number of hertz (11025, 22050, 44100, ...), check boxes the two numbers "
                "they are saved as (1/0; Channels 2/1; Bits 16/8), the bars GameBrightness (0 to 1), MaxSwLatency (0 to 5) "
                "and TimeFactor (0 to 10) a number in their steps (0.01, 0.01, 0.001). Another value is refused with "
                "exit status 2 and nothing is written; nothing is clamped or rounded. The command then names the entries "
                "whose text it changed or added. Without a settings file nothing is written and the command fails.");
    table.add(set, [assignments](const Environment& environment) { setSettings(environment, *assignments); });
}

} // namespace vk2l::cli
