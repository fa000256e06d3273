/*
 * Maps each file of a tree to its contents, or to a short description when it is large, so that
 * two states compare as maps.
 */
#include "support/folder_snapshot.h"

#include "platform/fs/file_ops.h"
#include "support/temp_folder.h"

#include <filesystem>

namespace vk2l::test {

std::map<std::string, std::string> folderSnapshot(const std::string& folder)
{
    constexpr std::uintmax_t readUpTo = 16 << 20;
    std::map<std::string, std::string> files;
    for (const std::string& name : treeOf(folder)) {
        // Names ending in "/" get no entry, so the map does not list folders as such.
        if (name.ends_with('/'))
            continue;
        const std::filesystem::path file = std::filesystem::path(folder) / name;
        const std::uintmax_t size = std::filesystem::file_size(file);
        // A file of exactly 16 MiB is still read whole.
        if (size <= readUpTo) {
            files[name] = readFile(file.string());
            continue;
        }
        const auto identity = fileIdentity(file);
        files[name] = std::to_string(size) + " bytes, file "
                    + (identity ? std::to_string(identity->device) + ":" + std::to_string(identity->inode) : "?");
    }
    return files;
}

} // namespace vk2l::test
