#include "launch/game_files.h"

#include "platform/fs/file_ops.h"

namespace vk2l {

std::filesystem::path languageBackupPath(const std::filesystem::path& launcherDir)
{
    return launcherDir / "language.backup";
}

bool hasLanguageBackup(const std::filesystem::path& launcherDir) { return fileExists(languageBackupPath(launcherDir)); }

bool hasGameExecutable(const std::filesystem::path& gameDir)
{
    return fileExists(gameDir / "morva2.exe") || fileExists(gameDir / "vk2.exe");
}

} // namespace vk2l
