#include "mods/mod_removal.h"

#include "platform/errors/launcher_error.h"
#include "platform/fs/remove_tree.h"
#include "platform/fs/trash.h"

namespace vk2l {

void removeMod(const ModINFO& mod, bool permanently)
{
    // An empty folder would be the current folder, whatever that is.
    if (mod.Folder.empty())
        throwFileError("Cannot remove folder", mod.Folder, std::make_error_code(std::errc::invalid_argument));
    if (permanently)
        RemoveTree(mod.Folder);
    else
        moveToTrash(mod.Folder);
}

} // namespace vk2l
