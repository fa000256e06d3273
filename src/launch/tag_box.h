#pragma once

#include "launch/launcher_state.h"

namespace vk2l {

// The tick that "No VK2L tags" can have: the one wanted, except that it never stays ticked while
// the game folder and the mod folder are the same. Without tags every folder below the mod
// folder is a mod, and in the game's own folder that would make mods of the game's folders.
// The two folders are compared as they are held, letter case included.
bool tagBoxTick(const LauncherState& state, bool wanted);

} // namespace vk2l
