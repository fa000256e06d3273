// vk2l-cli status: what the launcher remembers, as both front ends read it.

#include "cli/cli_session.h"
#include "cli/json_output.h"
#include "launch/game_files.h"
#include "mods/selection.h"
#include "platform/paths/native_path.h"

#include <memory>

namespace vk2l::cli {

namespace {

struct StatusOptions {
    bool json = false;
};

std::vector<std::string> selectedNames(const std::string& selectedMods)
{
    std::vector<std::string> names;
    for (std::string& name : selectionNames(selectedMods)) {
        if (!name.empty()) // an empty piece ticks nothing
            names.push_back(std::move(name));
    }
    return names;
}

void showStatus(const Environment& environment, const StatusOptions& options)
{
    TerminalPlayer player(environment.terminals, options.json);
    CliSession session(environment, player);
    const LauncherState& state = session.state;
    const bool swapped = hasLanguageBackup(state.LauncherDir);
    const std::vector<std::string> selected = selectedNames(state.SelectedMods);
    if (options.json) {
        printJson(Json{{"gameDir", pathText(state.GameDir)},
                       {"modDir", pathText(state.ModDir)},
                       {"languageCode", state.LanguageCode},
                       {"swapped", swapped},
                       {"untagged", session.stored.simpleDirs},
                       {"selected", selected},
                       {"launcherDir", pathText(state.LauncherDir)},
                       {"manual", pathText(session.manual)}});
        return;
    }
    const auto orUnset = [](const std::string& text) { return text.empty() ? std::string("(not set)") : text; };
    player.say("Game folder: " + orUnset(pathText(state.GameDir)));
    player.say("MOD folder: " + orUnset(pathText(state.ModDir)));
    player.say("Language code: " + orUnset(state.LanguageCode));
    player.say(std::string("Swapped: ") + (swapped ? "yes, the language backup is " : "no, there is no language backup ")
               + pathText(languageBackupPath(state.LauncherDir)));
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
                                                    "the swapped state, \"No VK2L tags\" and the selected mods; and "
                                                    "where it keeps its files and finds its manual.");
    status->add_flag("--json", options->json,
                     "Print {\"gameDir\", \"modDir\", \"languageCode\", \"swapped\", \"untagged\", \"selected\", "
                     "\"launcherDir\", \"manual\"}.");
    table.add(status, [options](const Environment& environment) { showStatus(environment, *options); });
}

} // namespace vk2l::cli
