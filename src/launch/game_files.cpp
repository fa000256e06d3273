/*
 * Builds the paths of the game's and the launcher's files and answers questions about folders. The
 * path builders only join names; the other functions look at the disk and change nothing there.
 */
#include "launch/game_files.h"

#include "platform/fs/file_ops.h"
#include "platform/paths/native_path.h"

namespace vk2l {

namespace fs = std::filesystem;

GameSlots gameSlots(const fs::path& gameDir, const std::string& languageCode)
{
    return {gameDir / "language.pod", gameDir / pathFromText("w32" + languageCode + "snd.pod"), gameDir / "lang.pod"};
}

fs::path languageBackupPath(const fs::path& launcherDir) { return launcherDir / "language.backup"; }

fs::path backupRecordPath(const fs::path& launcherDir) { return launcherDir / "language.backup.vk2l"; }

fs::path swapIntentPath(const fs::path& launcherDir) { return launcherDir / "language.swap.vk2l"; }

bool hasGameExecutable(const fs::path& gameDir)
{
    return fileExists(gameDir / "morva2.exe") || fileExists(gameDir / "vk2.exe");
}

namespace {

fs::path normalFolder(const fs::path& folder)
{
    fs::path normal = folder.lexically_normal();
    // "games/vk2/" keeps its trailing separator through lexically_normal and so has an empty last
    // part, which parent_path takes off. A bare root has no relative path and stays whole.
    if (!normal.has_filename() && normal.has_relative_path())
        normal = normal.parent_path();
    return normal;
}

} // namespace

bool sameFolder(const fs::path& a, const fs::path& b)
{
    const auto first = fileIdentity(a);
    const auto second = fileIdentity(b);
    // Identity sees through links; the spelling decides only when either folder cannot be
    // identified.
    if (first && second)
        return *first == *second;
    return normalFolder(a) == normalFolder(b);
}

fs::path freeNameFor(const fs::path& folder, const std::string& name)
{
    fs::path candidate = folder / pathFromText(name);
    // With "x" and "x-2" taken, the result is "x-3".
    for (int n = 2; fileExists(candidate) || directoryExists(candidate); ++n)
        candidate = folder / pathFromText(name + "-" + std::to_string(n));
    return candidate;
}

} // namespace vk2l
