#include "launch/game_files.h"

#include "platform/file_ops.h"

namespace vk2l {

std::string languageBackupPath(const std::string& launcherDir) { return launcherDir + "\\language.backup"; }

bool hasGameExecutable(const std::string& gameDir)
{
    return fileExists(gameDir + "\\morva2.exe") || fileExists(gameDir + "\\vk2.exe");
}

} // namespace vk2l
