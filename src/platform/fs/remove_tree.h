#pragma once

#include <filesystem>

namespace vk2l {

// Deletes a folder with everything below it, depth first: files of every attribute (read-only
// and hidden ones too) and all sub-folders. The path is absolute or relative to the current
// folder, and matched without regard to letter case.
//
// A symbolic link is removed as a link and never followed, so nothing outside the tree is
// touched; a path that is itself a link loses only the link. A root ("/", or a mount point: a
// folder on another device than its parent; a drive root on Windows) is emptied but never
// removed itself.
//
// Raises Cannot remove folder / Cannot delete file "<path>". <reason> at the first failure:
// a missing path before anything is deleted; otherwise what was deleted stays deleted and the
// rest of the tree stays in place.
void RemoveTree(const std::filesystem::path& path);

} // namespace vk2l
