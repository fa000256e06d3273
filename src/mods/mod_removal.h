#pragma once

#include "mods/mod_info.h"

namespace vk2l {

// Removes a mod's folder with everything in it, as RemoveTree does: a link in it (or the folder
// itself, when it is a link) is removed as a link and never followed. The player has been asked.
// Raises RemoveTree's error naming the file that could not go; a mod without a folder raises
// Cannot remove folder "". Invalid argument, removing nothing.
void removeMod(const ModINFO& mod);

} // namespace vk2l
