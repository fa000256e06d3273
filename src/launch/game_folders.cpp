#include "launch/game_folders.h"

#include "launch/game_files.h"
#include "launch/launcher_settings.h"
#include "platform/text/ascii_case.h"
#include "platform/fs/file_ops.h"
#include "platform/fs/file_search.h"
#include "platform/paths/native_path.h"
#include "platform/store/registry.h"

namespace vk2l {

namespace {

void storeFolder(const char* name, const std::filesystem::path& folder)
{
    TRegistry registry;
    registry.OpenKey(launcherKey(), true); // a key that cannot be made shows in the write
    registry.WriteString(name, pathText(folder));
}

std::string codeIn(const std::string& name) { return name.size() >= 9 ? name.substr(name.size() - 9, 2) : std::string(); }

} // namespace

std::optional<std::string> findLanguageCode(const std::filesystem::path& gameDir)
{
    FileSearch search(gameDir / "w32??snd.pod", 47);
    if (!search.found())
        return std::nullopt;
    std::string code = codeIn(search.rec().Name);
    // "MU" is passed over once; when nothing follows, the search keeps the name it had.
    if (asciiUpper(code) == "MU") {
        search.next();
        code = codeIn(search.rec().Name);
    }
    return code;
}

GameFolderResult SetGameFolder(LauncherState& state, const std::filesystem::path& folder, Player& player)
{
    state.GameDir = folder;
    GameFolderResult result;
    if (!hasGameExecutable(state.GameDir)) {
        player.error("Could not find Velkaranth 2 executable!");
        return result;
    }
    storeFolder(setting::VK2InstallDir, state.GameDir);
    result.executableFound = true;
    result.backupEnabled = !fileExists(languageBackupPath(state.LauncherDir));
    if (const auto code = findLanguageCode(state.GameDir))
        state.LanguageCode = *code;
    else
        player.error("Could not find any W32??SND.pod!");
    return result;
}

void SetModFolder(LauncherState& state, const std::filesystem::path& folder)
{
    state.ModDir = folder;
    storeFolder(setting::MODDir, state.ModDir);
}

} // namespace vk2l
