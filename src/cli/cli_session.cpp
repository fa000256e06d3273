#include "cli/cli_session.h"

#include "launch/launcher_folders.h"
#include "mods/selection.h"

namespace vk2l::cli {

CliSession::CliSession(const Environment& environment, TerminalPlayer& terminalPlayer)
    : player(terminalPlayer), stored(readStoredSettings())
{
    const LauncherFolders folders = launcherFolders(environment.executable);
    state.LauncherDir = folders.data;
    manual = folders.manual;
    state.GameDir = stored.gameDir;
    state.ModDir = stored.modDir;
    state.LanguageCode = stored.languageCode;
    state.SelectedMods = stored.selectedMods;
}

ModScanResult CliSession::scan(bool prepareArchives)
{
    return ScanMods({state.ModDir, stored.simpleDirs, prepareArchives}, state.Mods, state.CurrentPod, player);
}

std::vector<std::string> CliSession::modNames() const
{
    std::vector<std::string> names;
    for (const ModINFO& mod : state.Mods)
        names.push_back(mod.Name);
    return names;
}

std::vector<bool> CliSession::storedTicks() const { return ApplySelection(state.SelectedMods, modNames()); }

std::string quotedNames(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "\"" : ", \"") + name + "\"";
    return text;
}

} // namespace vk2l::cli
