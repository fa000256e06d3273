/*
 * Words one log line for what an action did. Done actions take their line from the memo functions
 * of the session texts; a refusal reuses the text of the box that was shown, flattened by
 * logLineOf so that it cannot break the log into extra lines.
 */
#include "session/log_texts.h"

#include "platform/paths/native_path.h"

namespace vk2l {

namespace {

const char* actionName(GameAction action)
{
    switch (action) {
    case GameAction::Backup: return "Backup";
    case GameAction::Restore: return "Restore";
    case GameAction::Launch: return "Launch!";
    }
    return "";
}

} // namespace

std::string logLineOf(const std::string& text)
{
    std::string line;
    for (const char c : text) {
        // A run of breaks becomes one space, and none is added at the start or after a space:
        // "a\r\n\r\nb" gives "a b". Spaces left at the end are trimmed below.
        if (c == '\r' || c == '\n') {
            if (!line.empty() && line.back() != ' ')
                line += ' ';
        } else {
            line += c;
        }
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

std::string gameActionLogLine(const GameOutcome& outcome, GameAction action, const Message& shown)
{
    // Asked before the memo, which is empty for a cancelled outcome too and would lead on to "not
    // done".
    if (outcome.result == GameResult::Cancelled)
        return std::string(actionName(action)) + " cancelled: nothing was changed.";
    if (std::string done = actionMemo(outcome, action); !done.empty())
        return done;
    return std::string(actionName(action)) + " not done: " + logLineOf(shown.text);
}

std::string launchLogLine(const LaunchOutcome& outcome, const std::string& refusal)
{
    switch (outcome.result) {
    case LaunchOutcome::Result::Stopped:
        return "Launch! stopped at the conflict question: nothing was changed.";
    case LaunchOutcome::Result::Cancelled:
        return "Launch! cancelled: the game was not started.";
    case LaunchOutcome::Result::Refused:
        return "Not launched: " + logLineOf(refusal);
    // launchMemo words the results that got as far as an archive and gives an empty string for
    // others.
    default:
        return launchMemo(outcome);
    }
}

std::string installCancelledLine(const std::filesystem::path& archive)
{
    return "Install of \"" + pathText(archive.filename()) + "\" cancelled: nothing of it was installed.";
}

std::string keptModLine(const std::string& name, const std::filesystem::path& archive)
{
    return "\"" + name + "\" was kept as it is: " + pathText(archive.filename()) + " was not installed.";
}

std::string rescanCancelledLine() { return "Reading the mod list again cancelled: the list is as it was."; }

std::string gameFolderSetLine(const std::filesystem::path& folder) { return "Game folder set: \"" + pathText(folder) + "\""; }

std::string modFolderSetLine(const std::filesystem::path& folder) { return "Mod folder set: \"" + pathText(folder) + "\""; }

} // namespace vk2l
