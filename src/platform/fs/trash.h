#pragma once

#include <filesystem>

namespace vk2l {

// Moves a file or folder to the desktop's trash, from which the player can put it back: the
// Recycle Bin on Windows; elsewhere the freedesktop.org trash (the home trash below XDG_DATA_HOME
// when the item is on the same file system, else the ".Trash-<uid>" folder at the top of its own
// file system), with the record of where it came from that file managers restore it by. Nothing
// is copied: an item that cannot be moved in one rename stays where it is. Raises
// Cannot move to the trash "<path>". <reason>
void moveToTrash(const std::filesystem::path& item);

} // namespace vk2l
