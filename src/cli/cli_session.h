#pragma once

#include "cli/command_table.h"
#include "cli/terminal_player.h"
#include "session/launcher_session.h"
#include "session/texts.h"

#include <string>
#include <vector>

namespace vk2l::cli {

// What a command starts from, as the window starts: the launcher session of this installation
// with the stored choices read, and the player on the terminal. command names it to another
// launcher that finds the lock held ("vk2l-cli launch").
class CliSession : public LauncherSession {
public:
    CliSession(const Environment& environment, const std::string& command, TerminalPlayer& player);

    // The scan as the window's start-up runs it, with the stored "No VK2L tags". Without
    // prepareArchives it reads and changes nothing: archives are left where they are. Ctrl-C ends
    // the command (Interrupted).
    ModScanResult scan(bool prepareArchives);

    TerminalPlayer& terminal;
};

// How the terminal names what the player does next: its commands.
const ActionWords& terminalWords();


// Shows a message of the core as the window's box would be shown, on the terminal.
void show(TerminalPlayer& player, const Message& message);

} // namespace vk2l::cli
