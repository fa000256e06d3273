/*
 * Decides where the launcher keeps its data and which manual it shows, from the executable's place
 * and the environment. launcherFolders settles for the executable's own folder when it can, and
 * turns to userDataFolder only for an installed copy or a folder that cannot be written.
 */
#include "launch/launcher_folders.h"

#include "launch/launcher_state.h"
#include "platform/fs/file_ops.h"
#include "platform/paths/native_path.h"

#include <cstdlib>

namespace vk2l {

namespace fs = std::filesystem;

namespace {

// A variable set to an empty text counts as unset, so callers need only test for null.
const char* variable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

} // namespace

fs::path userDataFolder()
{
#ifdef _WIN32
    if (const char* local = variable("LOCALAPPDATA"))
        return pathFromText(local) / "VK2L";
#endif
    // XDG: a relative XDG_DATA_HOME is invalid and ignored.
    if (const char* data = variable("XDG_DATA_HOME"); data != nullptr && fs::path(data).is_absolute())
        return pathFromText(data) / "vk2l";
    const char* home = variable("HOME");
    return pathFromText(home != nullptr ? home : ".") / ".local" / "share" / "vk2l";
}

LauncherFolders launcherFolders(const fs::path& executablePath)
{
    const fs::path beside = folderOfExecutable(executablePath);
    const fs::path installedManual = beside.parent_path() / "share" / "vk2l" / "Manual" / "manual.html";
    // Both signs are needed: /usr/bin counts as installed only if
    // /usr/share/vk2l/Manual/manual.html exists.
    const bool installed = beside.filename() == "bin" && fileExists(installedManual);
    if (!installed && checkWritable(beside))
        return {beside, manualPath(executablePath)};
    const fs::path data = userDataFolder();
    forceDirectories(data); // a folder that cannot be made shows when a file is written there
    return {data, installed ? installedManual : manualPath(executablePath)};
}

} // namespace vk2l
