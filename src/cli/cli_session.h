#pragma once

#include "cli/command_table.h"
#include "cli/terminal_player.h"
#include "launch/launcher_state.h"
#include "launch/stored_settings.h"
#include "mods/mod_scan.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vk2l::cli {

// What a command starts from, as the window starts: the launcher's folder beside this program,
// the launcher's state from the settings store, and the player on the terminal.
class CliSession {
public:
    CliSession(const Environment& environment, TerminalPlayer& player);

    // The scan as the window's start-up runs it, with the stored "No VK2L tags". Without
    // prepareArchives it reads and changes nothing: archives are left where they are.
    ModScanResult scan(bool prepareArchives);

    std::vector<std::string> modNames() const;
    // The ticks the stored selection gives the list that the last scan made.
    std::vector<bool> storedTicks() const;

    TerminalPlayer& player;
    StoredSettings stored;
    LauncherState state;
    // Where the window of the same installation finds its manual.
    std::filesystem::path manual;
};

// "Foo", "Bar": names for a line of text.
std::string quotedNames(const std::vector<std::string>& names);

} // namespace vk2l::cli
