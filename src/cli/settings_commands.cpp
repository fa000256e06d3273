// vk2l-cli settings: the configuration page's 27 entries of the game's settings file.

#include "cli/cli_session.h"
#include "cli/json_output.h"
#include "gamesettings/setting_text.h"
#include "platform/fs/file_ops.h"

#include <map>
#include <memory>

namespace vk2l::cli {

namespace {

struct ShowOptions {
    bool json = false;
};

// What "Reload" says when there is no settings file to load.
constexpr const char* noSettingsFile = "Velkaranth 2 directory not set?";

std::filesystem::path settingsFile(const CliSession& session)
{
    const std::filesystem::path file = gameSettingsFile(session.state.GameDir);
    if (!fileExists(file))
        throw Failure(noSettingsFile);
    return file;
}

void showSettings(const Environment& environment, const ShowOptions& options)
{
    TerminalPlayer player(environment.terminals, options.json);
    CliSession session(environment, "settings show", player);
    const GameSettingsValues values = readGameSettings(settingsFile(session));
    const auto& rows = gameSettingRows();
    Json document = Json::object();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (options.json)
            document[rows[i].writeKey] = settingText(rows[i], values[i]);
        else
            player.say(std::string(rows[i].writeKey) + "=" + settingText(rows[i], values[i]));
    }
    if (options.json)
        printJson(document);
}

std::string acceptedValues(const GameSettingRow& row)
{
    switch (row.kind) {
    case SettingControl::Flag:
    case SettingControl::Channels:
    case SettingControl::Bits:
        return std::to_string(row.checkedNumber) + " or " + std::to_string(row.uncheckedNumber);
    case SettingControl::Bar:
        return "a number from 0 to " + settingText(row, SettingValue{{}, false, row.barMaximum});
    default:
        return "any text";
    }
}

// Every assignment checked before the file is touched; a later one for the same entry wins.
std::map<std::size_t, SettingValue> parseAssignments(const std::vector<std::string>& assignments)
{
    std::map<std::size_t, SettingValue> changes;
    for (const std::string& assignment : assignments) {
        const std::size_t equals = assignment.find('=');
        if (equals == std::string::npos)
            throw UsageError("\"" + assignment + "\" is not KEY=VALUE.");
        const std::string key = assignment.substr(0, equals);
        const std::optional<std::size_t> row = gameSettingByWrittenKey(key);
        if (!row)
            throw UsageError("There is no setting \"" + key + "\": \"vk2l-cli settings show\" names them all.");
        const GameSettingRow& setting = gameSettingRows()[*row];
        const std::optional<SettingValue> value = settingFromText(setting, std::string_view(assignment).substr(equals + 1));
        if (!value)
            throw UsageError(std::string(setting.writeKey) + " takes " + acceptedValues(setting) + ".");
        changes[*row] = *value;
    }
    return changes;
}

void setSettings(const Environment& environment, const std::vector<std::string>& assignments)
{
    const std::map<std::size_t, SettingValue> changes = parseAssignments(assignments);
    TerminalPlayer player(environment.terminals, false);
    CliSession session(environment, "settings set", player);
    // "Save" writes what the page holds: the file as loaded, with the changes made on the page.
    const std::filesystem::path file = settingsFile(session);
    GameSettingsValues values = readGameSettings(file);
    for (const auto& [row, value] : changes)
        values[row] = value;
    if (!session.saveGameSettings(values))
        throw Failure(busyText(session.lock().heldBy()));
    player.information("Morva.ini updated.");
}

} // namespace

void addSettingsCommands(CLI::App& app, CommandTable& table)
{
    CLI::App* settings = app.add_subcommand("settings", "The game's own settings (system/morva.ini in its folder), "
                                                        "as the \"VK2 Configuration\" page shows and saves them.");
    settings->require_subcommand(1);

    auto showOptions = std::make_shared<ShowOptions>();
    CLI::App* show = settings->add_subcommand("show", "Print the page's 27 entries as it loads them, KEY=VALUE, each "
                                                      "in the form Save writes it.");
    show->add_flag("--json", showOptions->json, "Print {\"KEY\": \"value\", ...} in the page's order.");
    table.add(show, [showOptions](const Environment& environment) { showSettings(environment, *showOptions); });

    auto assignments = std::make_shared<std::vector<std::string>>();
    CLI::App* set = settings->add_subcommand(
        "set", "Change entries and save all 27 as the page's Save does (its order, conversions and errors).");
    set->add_option("assignments", *assignments, "KEY=VALUE with KEY as \"settings show\" prints it (any letter case)")
        ->type_name("KEY=VALUE")
        ->required();
    set->footer("Check boxes take the two numbers they are saved as (1/0; Channels 2/1; Bits 16/8). GameBrightness, "
                "MaxSwLatency and TimeFactor are bars: a number becomes the bar's position as a load of it would, so "
                "GameBrightness=0.125 saves 0.12. gamePIXX, gamePIXY and gameBPP must be whole numbers when saved. "
                "Without a settings file nothing is written and the command fails.");
    table.add(set, [assignments](const Environment& environment) { setSettings(environment, *assignments); });
}

} // namespace vk2l::cli
