#pragma once

#include "sample_game.h"

#include <filesystem>

namespace vk2l::demo {

// A folder of its own in which the launcher can be tried without touching the player's own game,
// mods or settings:
//   Velkaranth 2/      the sample game
//   Mods/              the sample mods
//   registry/          the launcher's settings store (VK2L_REGISTRY_DIR), holding both folders and
//                      the language code, as "Set VK2 dir" and "Set MOD dir" leave them
//   run-game           the game runner (VK2L_GAME_RUNNER): a script that writes runner-record.txt
//   state/             the launcher's state folder (XDG_STATE_HOME): its activity log
//   Launcher/          a copy of the launcher with its manual, when one is given: run from here,
//                      it keeps its language backup in the demo too, never beside the player's copy
struct DemoFolder {
    std::filesystem::path root;
    std::filesystem::path gameDir() const { return root / "Velkaranth 2"; }
    std::filesystem::path modDir() const { return root / "Mods"; }
    std::filesystem::path registry() const { return root / "registry"; }
    std::filesystem::path runner() const { return root / "run-game"; }
    std::filesystem::path state() const { return root / "state"; }
    std::filesystem::path runnerRecord() const { return root / "runner-record.txt"; }
    std::filesystem::path launcherDir() const { return root / "Launcher"; }
};

struct DemoOptions {
    std::filesystem::path folder;      // made when missing; must be empty. Empty: a fresh temporary folder
    std::filesystem::path vk2lPod;     // what the runner lists the game's archive with
    std::filesystem::path launcher;    // copied to Launcher/ with the Manual folder beside it; empty: none
    sample::ScreenshotPainter painter; // the mods' screenshots
};

// Makes the whole demo folder; throws LauncherError when a part cannot be made.
DemoFolder makeDemo(const DemoOptions& options);

} // namespace vk2l::demo
