#pragma once

#include "launch/launcher_state.h"
#include "platform/seams/player.h"

#include <functional>
#include <vector>

namespace vk2l {

struct LaunchOptions {
    bool startGame = true;
    // Asks for the game folder again when it holds no executable ("Set VK2 dir" as a click would
    // run it); false when the player cancelled, which ends the launch with the archive built.
    std::function<bool()> chooseGameFolder;
};

enum class LaunchResult {
    Stopped,        // the player stopped at the conflict question: nothing was touched
    ArchiveWritten, // the game's archive was rebuilt; the game was not started
    Started,        // ... and the game was started
};

// "Launch!": the conflict check of the ticked mods (ticks[r] for Mods[r]); then the game's archive
// under the sound archive's name (GameDir / "W32" + LanguageCode + "snd.pod", in the letter case
// of the file there) rebuilt from the language backup with the ticked mods' files laid over it in
// list order (game_archive.h), written beside it and renamed over it when complete; then, unless
// told not to, the game started: "morva2.exe", else "vk2.exe", with LauncherDir as its current
// folder, after asking for the game folder again while it holds neither.
//
// Without a language backup, or with one that is not a version-3 archive, nothing is written:
// the error says so and how to get a sound backup back. A game that cannot be started raises.
LaunchResult Launch(LauncherState& state, const std::vector<bool>& ticks, Player& player, const LaunchOptions& options);

// GameDir / "W32" + LanguageCode + "snd.pod".
std::filesystem::path gameArchivePath(const LauncherState& state);

} // namespace vk2l
