#include "mods/mod_removal.h"

#include "platform/errors/launcher_error.h"
#include "platform/fs/remove_tree.h"

namespace vk2l {

void removeMod(const ModINFO& mod)
{
    // An empty folder would be the current folder, whatever that is.
    if (mod.Folder.empty())
        throwFileError("Cannot remove folder", mod.Folder, std::make_error_code(std::errc::invalid_argument));
    RemoveTree(mod.Folder);
}

} // namespace vk2l
