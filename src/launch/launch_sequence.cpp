#include "launch/launch_sequence.h"

#include "launch/conflict_check.h"
#include "launch/game_archive.h"
#include "launch/game_files.h"
#include "platform/fs/file_ops.h"
#include "platform/errors/launcher_error.h"
#include "platform/paths/native_path.h"
#include "platform/process/shell_start.h"

namespace vk2l {

namespace fs = std::filesystem;

namespace {

constexpr const char* recovery = "To make a new one: press \"Restore\" (when it can be pressed), then \"Backup\".";

// The opened language backup, or the error that stops the launch before anything is written.
std::unique_ptr<TPOD> openLanguageBackup(const fs::path& backup)
{
    if (!fileExists(backup))
        throw LauncherError("There is no language backup (\"" + pathText(backup)
                            + "\"), so the game's archive cannot be rebuilt.\r\n" + recovery);
    auto pod = std::make_unique<TPOD>();
    if (!pod->Open(backup))
        throw LauncherError("The language backup \"" + pathText(backup) + "\" is not a valid archive: "
                            + std::string(refusalText(pod->refusal())) + ".\r\n" + recovery);
    return pod;
}

} // namespace

fs::path gameArchivePath(const LauncherState& state) { return state.GameDir / pathFromText("W32" + state.LanguageCode + "snd.pod"); }

LaunchResult Launch(LauncherState& state, const std::vector<bool>& ticks, Player& player, const LaunchOptions& options)
{
    if (CheckConflicts(state.Mods, ticks, player))
        return LaunchResult::Stopped;
    setCurrentDir(state.LauncherDir);

    state.CurrentPod = openLanguageBackup(languageBackupPath(state.LauncherDir));
    std::vector<const ModINFO*> ticked;
    for (std::size_t r = 0; r < state.Mods.size() && r < ticks.size(); ++r) {
        if (ticks[r])
            ticked.push_back(&state.Mods[r]);
    }
    {
        const std::unique_ptr<Progress> progress = player.startProgress("Launch!");
        BuildGameArchive(*state.CurrentPod, ticked, gameArchivePath(state), *progress);
    }
    state.CurrentPod->Close();
    if (!options.startGame)
        return LaunchResult::ArchiveWritten;

    while (!hasGameExecutable(state.GameDir)) {
        player.error("Velkaranth 2 directory not set correctly? \r\nI remember it being : \"" + pathText(state.GameDir) + "\"");
        if (!options.chooseGameFolder || !options.chooseGameFolder())
            return LaunchResult::ArchiveWritten;
    }
    const fs::path morva = state.GameDir / "morva2.exe";
    shellOpen(fileExists(morva) ? morva : state.GameDir / "vk2.exe", state.LauncherDir);
    return LaunchResult::Started;
}

} // namespace vk2l
