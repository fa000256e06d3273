#pragma once

#include "launch/game_outcome.h"
#include "mods/mod_info.h"
#include "mods/mod_scan.h"
#include "platform/seams/player.h"
#include "session/launcher_session.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vk2l {

// The launcher's texts, made from outcomes in one place for both front ends. The window keeps
// the system's texts where the situation is the one they were written for; situations that are
// new get texts in the same voice. Where a text tells the player what to do next, it names the
// front end's own way of doing it: the window names its buttons, vk2l-cli its commands.
struct ActionWords {
    std::string backup;  // "press \"Backup\""
    std::string restore; // "press \"Restore\""
    std::string launch;  // "press \"Launch!\""
    std::function<std::string(const std::filesystem::path& folder)> setGameFolder; // "set the VK2 dir to \"...\""
};
const ActionWords& windowWords();

struct Message {
    Player::Kind kind = Player::Kind::Warning;
    std::string text;
};

enum class GameAction { Backup, Restore, Launch };

// What Backup, Restore or the launch's rebuild did or why it did nothing, after what the
// recovery of an interrupted swap did first (recoveryText). A Backup or Restore done is an
// information box; with a recovery before it, a warning.
Message gameOutcomeMessage(const GameOutcome& outcome, GameAction action, const ActionWords& words);

// The memo's line after a Backup or Restore that was done ("Backup made: ...", "Restored: ..."):
// empty for anything else, which gameOutcomeMessage tells.
std::string actionMemo(const GameOutcome& outcome, GameAction action);
// The memo's line after a launch that got the archive ready: "Game started: morva2.exe, 3 mods,
// archive 1.1 GiB", "(archive up to date)" added when it was kept; empty for anything else.
std::string launchMemo(const LaunchOutcome& outcome);
// The memo's line after the player had the list read again: "Mods read again: 11 mods".
std::string rescanMemo(std::size_t modCount);

// "1 mod", "3 mods".
std::string countOf(std::size_t count, const std::string& thing);
// A size for people: "512 bytes", "3.4 MiB", "1.1 GiB".
std::string sizeText(std::uint64_t bytes);

// What a recovery did, one sentence a line; empty when it did nothing.
std::string recoveryText(const Recovery& recovery, const std::string& languageCode);

// The game's state in words: what the files are now and what to do.
std::string stateText(const GameReport& report, const ActionWords& words);

// One file of the game folder: "a language archive (1,234,567 bytes, 300 entries)".
std::string slotText(const SlotContents& contents);

// What Restore asks before it takes a backup for a game that moved (GameState::MovedGame).
std::string movedGameQuestion(const GameReport& report);

// Whether the window shows the state at start-up: every state but the two normal ones (and the
// one without a game folder, which the first-run warning covers).
bool needsTelling(const GameReport& report);

// The start-up check of the game's archives in the two normal states: in the unswapped state the
// sound archive must have the size the game ships it with, in the swapped state the file under
// language.pod must not be larger. Empty when it fits.
std::string archiveSizeWarning(const GameReport& report);

// "The launcher's files are in use by <holder>. Nothing was changed: ..."
std::string busyText(const std::string& holder);

// Work the player cancelled: "Cancelled: nothing was changed."
std::string cancelledText();

// The memo after a scan: the two welcome lines; with no mods, why where it can be told (no mod
// dir, one that cannot be read, folders without the tag); then a line for each thing it could not
// take.
std::vector<std::string> scanMemo(const ModScanResult& result, std::size_t modCount,
                                  const std::filesystem::path& modDir);

// "Set VK2 dir"'s boxes for an outcome, in order: nothing for a folder set without remark.
std::vector<Message> gameFolderMessages(const GameFolderOutcome& outcome, const std::string& holder,
                                        const ActionWords& words);

// The line for a launch that kept the archive it found: "archive up to date: ...", naming the
// front end's way to rebuild it all the same ("Shift+Launch!", "launch --rebuild").
std::string archiveUpToDateText(const std::string& forceRebuild);

// "Velkaranth 2 directory not set correctly? ..." for the game folder that holds no program.
std::string noGameProgramText(const std::filesystem::path& gameDir);

// What an install of a downloaded archive did, or why it installed nothing. A name in the way
// (Exists) is said as a refusal; the front ends ask replaceQuestion first where they can ask.
Message installMessage(const ModInstallOutcome& outcome, const std::filesystem::path& archive,
                       const std::string& holder);
std::string replaceQuestion(const InstallOutcome& exists);
// "Remove the mod ...?" before removeMod, and what it did.
// A launch whose selection names mods that are gone: "The selection names mods that are gone: ...".
std::string selectedModsGoneText(const std::vector<std::string>& names);
std::string removeQuestion(const ModINFO& mod, bool permanently = false);
std::string removedText(const ModINFO& mod, bool permanently = false);
// The window's question when the layout rule cannot tell whether an archive's one top folder is
// the mod's or a wrapper: Yes keeps it.
std::string topFolderQuestion(const std::string& archiveName, const std::string& topFolder);

// "Foo", "Bar": names for a line of text.
std::string quotedNames(const std::vector<std::string>& names);
// A list file's names that no mod of the list has, as takeModList returns them.
std::string namesNotInListText(const std::filesystem::path& listFile, const std::vector<std::string>& names);

// 306502071 as "306,502,071".
std::string byteCount(std::uint64_t bytes);

} // namespace vk2l
