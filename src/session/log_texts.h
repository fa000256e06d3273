#pragma once

#include "session/launcher_session.h"
#include "session/texts.h"

#include <filesystem>
#include <string>

namespace vk2l {

// The activity log's line of what an action did, the same from the windows and vk2l-cli, so
// that one history reads alike whichever front end wrote it. Each is one line; a box's text,
// where a line repeats it, has its line breaks made spaces.

// Backup or Restore: its line when done ("Backup made: ..."), "Backup cancelled: nothing was
// changed." when the player cancelled it, else "Backup not done: " and the text of the box that
// said why (shown: the outcome's message as the front end worded it).
std::string gameActionLogLine(const GameOutcome& outcome, GameAction action, const Message& shown);

// Launch!: what got the archive ready ("Game started: ..."), that it stopped at the conflict
// question, that it was cancelled, or "Not launched: " and the refusal's text (refusal: the box
// shown for a Refused outcome).
std::string launchLogLine(const LaunchOutcome& outcome, const std::string& refusal = {});

// An install of archive the player cancelled: nothing of it stays.
std::string installCancelledLine(const std::filesystem::path& archive);

// A mod of that name kept, when the player said No to its replacement: the archive not installed.
std::string keptModLine(const std::string& name, const std::filesystem::path& archive);

// The list read again, cancelled: the list as it was.
std::string rescanCancelledLine();

// "Set VK2 dir" / "Set MOD dir": the folder the launcher uses from now on.
std::string gameFolderSetLine(const std::filesystem::path& folder);
std::string modFolderSetLine(const std::filesystem::path& folder);

// A box's text on one line.
std::string logLineOf(const std::string& text);

} // namespace vk2l
