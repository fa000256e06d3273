#include "launch/launcher_folders.h"

#include "launch/game_files.h"
#include "launch/launcher_settings.h"
#include "launch/launcher_state.h"
#include "platform/errors/launcher_error.h"
#include "platform/fs/file_ops.h"
#include "platform/paths/native_path.h"
#include "platform/store/registry.h"
#include "platform/text/ascii_case.h"

#include <cstdlib>
#include <vector>

namespace vk2l {

namespace fs = std::filesystem;

namespace {

// A variable set to an empty text counts as unset, so callers need only test for null.
const char* variable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// The value that holds an installation's place: one per program folder, as several copies of the
// launcher share one user's settings.
std::string recordName(const fs::path& installation) { return setting::LauncherDirPrefix + pathText(installation); }

#ifdef _WIN32
// Below one of the system's programs folders, as an installer puts it: letter case does not count.
bool belowProgramsFolder(const fs::path& folder)
{
    std::vector<fs::path> roots;
    for (const char* name : {"ProgramFiles", "ProgramFiles(x86)", "ProgramW6432"}) {
        if (const char* root = variable(name))
            roots.push_back(pathFromText(root));
    }
    if (const char* local = variable("LOCALAPPDATA"))
        roots.push_back(pathFromText(local) / "Programs");
    const fs::path inside = folder.lexically_normal();
    for (const fs::path& root : roots) {
        auto part = inside.begin();
        bool below = true;
        for (const fs::path& component : root.lexically_normal()) {
            if (component.empty())
                continue;
            if (part == inside.end() || !equalsIgnoringCase(pathText(*part), pathText(component))) {
                below = false;
                break;
            }
            ++part;
        }
        if (below)
            return true;
    }
    return false;
}
#endif

} // namespace

namespace {

// One folder of this user's launcher files, as the XDG base directories name it: $XDG_..._HOME/vk2l,
// else ~/belowHome/vk2l. Windows keeps them all in %LOCALAPPDATA%\VK2L.
fs::path userFolder(const char* xdgVariable, const fs::path& belowHome)
{
#ifdef _WIN32
    if (const char* local = variable("LOCALAPPDATA"))
        return pathFromText(local) / "VK2L";
#endif
    // A relative XDG folder is invalid and ignored.
    if (const char* xdg = variable(xdgVariable); xdg != nullptr && fs::path(xdg).is_absolute())
        return pathFromText(xdg) / "vk2l";
    const char* home = variable("HOME");
    return pathFromText(home != nullptr ? home : ".") / belowHome / "vk2l";
}

} // namespace

fs::path userDataFolder() { return userFolder("XDG_DATA_HOME", fs::path(".local") / "share"); }

fs::path userStateFolder() { return userFolder("XDG_STATE_HOME", fs::path(".local") / "state"); }

LauncherFolders launcherFolders(const fs::path& executablePath)
{
    const fs::path beside = folderOfExecutable(executablePath);
    const fs::path installedManual = beside.parent_path() / "share" / "vk2l" / "Manual" / "manual.html";
    const bool installedManualThere = beside.filename() == "bin" && fileExists(installedManual);
#ifdef _WIN32
    const bool installed = installedManualThere || belowProgramsFolder(beside);
#else
    const bool installed = installedManualThere;
#endif
    LauncherFolders folders;
    folders.installation = beside;
    folders.manual = installedManualThere ? installedManual : manualPath(executablePath);
    const fs::path data = userDataFolder();
    try {
        TRegistry key;
        if (key.OpenKey(launcherKey(), false) && key.ValueExists(recordName(beside))) {
            const fs::path recorded = pathFromText(key.ReadString(recordName(beside)));
            if (recorded.is_absolute()) {
                folders.data = recorded;
                folders.recorded = true;
            }
        }
    } catch (const LauncherError&) {
        // a store that cannot be read: the rule, and the start-up says what is wrong with the store
    }
    if (!folders.recorded)
        folders.data = !installed && checkWritable(beside) ? beside : data;
    folders.otherData = sameFolder(folders.data, beside) ? data : beside;
    if (sameFolder(folders.otherData, folders.data))
        folders.otherData.clear();
    if (sameFolder(folders.data, data))
        forceDirectories(data); // a folder that cannot be made shows when a file is written there
    return folders;
}

void recordLauncherFolder(const LauncherFolders& folders)
{
    TRegistry key;
    key.OpenKey(launcherKey(), true);
    key.WriteString(recordName(folders.installation), pathText(folders.data));
}

} // namespace vk2l
