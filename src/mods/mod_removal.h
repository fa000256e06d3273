#pragma once

#include "mods/mod_info.h"

namespace vk2l {

// Moves a mod's folder to the desktop's trash (moveToTrash), from which the player can put it
// back; with permanently removes it with everything in it, as RemoveTree does: a link in it (or
// the folder itself, when it is a link) is removed as a link and never followed. The player has
// been asked. Raises the error naming the file that could not go; a mod without a folder raises
// Cannot remove folder "". Invalid argument, removing nothing.
void removeMod(const ModINFO& mod, bool permanently = false);

} // namespace vk2l
