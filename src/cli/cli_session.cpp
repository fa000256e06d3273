/*
 * Starts a launcher session for one terminal command and adapts its outcomes to the terminal. The
 * constructor reads the stored choices, which scan then depends on; a cancelled scan leaves as an
 * Interrupted exception.
 */
#include "cli/cli_session.h"

#include "platform/paths/native_path.h"

namespace vk2l::cli {

CliSession::CliSession(const Environment& environment, const std::string& command, TerminalPlayer& terminalPlayer)
    : LauncherSession(environment.executable, "vk2l-cli " + command, terminalPlayer), terminal(terminalPlayer)
{
    readStoredChoices();
}

ModScanResult CliSession::scan(bool prepareArchives)
{
    const ScanOutcome outcome = LauncherSession::scan(stored.simpleDirs, prepareArchives);
    if (outcome.cancelled)
        throw Interrupted();
    // A held lock only costs the unpacking: the player is told who holds it, and the result is
    // still returned.
    if (outcome.busy)
        terminal.say("The mods' archives were not unpacked: " + busyText(lock().heldBy()));
    return outcome.result;
}

const ActionWords& terminalWords()
{
    static const ActionWords words{"run `vk2l-cli backup`", "run `vk2l-cli restore`", "run `vk2l-cli launch`",
                                   [](const std::filesystem::path& folder) {
                                       // The quotes keep a folder with spaces in its name one
                                       // argument in the shell.
                                       return "run `vk2l-cli folders --game '" + pathText(folder) + "'`";
                                   }};
    return words;
}

void show(TerminalPlayer& player, const Message& message) { player.showMessage(message.kind, message.text, Player::Buttons::Ok); }

} // namespace vk2l::cli
