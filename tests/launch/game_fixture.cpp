/*
 * Builds a sample game with folders for mods and the launcher, and puts it into the states that
 * tests start from: backed up, swapped by hand, or with another archive as its backup. It also
 * builds the archive a launch is expected to produce, by unpacking the backup, copying the ticked
 * mods over it and packing the result. A mod made here is only returned; the caller has to add it
 * to state.Mods before the helpers that take ticks can see it.
 */
#include "game_fixture.h"

#include "launch/backup_record.h"
#include "launch/backup_restore.h"
#include "launch/game_files.h"
#include "launch/slot_contents.h"
#include "platform/fs/file_ops.h"
#include "platform/fs/target_folder.h"
#include "platform/paths/native_path.h"
#include "pod/pod_builder.h"
#include "pod/tpod.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace vk2l::test {

// Both initialisers use root, so root has to be declared ahead of settings and started in the
// class.
GameFixture::GameFixture()
    : settings(root / "registry"), started(root)
{
    sample::makeGame(root / "Game");
    started.placeGame(root / "Game/morva2.exe");
    root.makeFolder("Mods");
    root.makeFolder("Launcher");
    state.GameDir = root / "Game";
    state.ModDir = root / "Mods";
    state.LauncherDir = root / "Launcher";
    state.LanguageCode = "EN";
}

std::string GameFixture::soundArchiveIdentity(const std::string& file) const
{
    // As the game finds it: an earlier version's swap, cut short, may have left another spelling.
    const std::filesystem::path path = resolveCase(root / ("Game/" + file));
    const auto identity = fileIdentity(path);
    if (!identity)
        return "missing";
    return std::to_string(identity->device) + ":" + std::to_string(identity->inode) + ":"
         + std::to_string(std::filesystem::file_size(path));
}

void GameFixture::backUp(const std::string& replacement)
{
    const GameOutcome outcome = Backup(paths());
    // A failed ASSERT leaves only this function; the calling test carries on with a game that is
    // not swapped.
    ASSERT_EQ(outcome.result, GameResult::Done) << outcome.reason;
    if (!replacement.empty())
        replaceBackup(replacement);
}

void GameFixture::replaceBackup(const std::string& replacement) const
{
    const std::string backup = root.write("Launcher/language.backup", replacement);
    std::optional<BackupRecord> record = readBackupRecord(root / "Launcher/language.backup.vk2l");
    ASSERT_TRUE(record);
    // Digest and size are renewed so that the replacement matches its record and does not count as
    // damaged. The recorded game folder stays as it was.
    record->languageDigest = fileDigest(backup);
    record->languageSize = replacement.size();
    writeBackupRecord(root / "Launcher/language.backup.vk2l", *record);
}

std::vector<std::string> GameFixture::gameFolderNames() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root / "Game"))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void GameFixture::swapByHand() const
{
    const std::filesystem::path game = root / "Game";
    // The free name lang.pod is needed because renaming one slot straight onto the other would
    // lose an archive. Calling this a second time undoes the first.
    std::filesystem::rename(resolveCase(game / "language.pod"), game / "lang.pod");
    std::filesystem::rename(resolveCase(game / "W32ENSND.POD"), game / "language.pod");
    std::filesystem::rename(game / "lang.pod", game / "W32ENSND.POD");
}

ModINFO makeMod(GameFixture& game, const std::string& name, const std::map<std::string, std::string>& files)
{
    ModINFO mod;
    mod.Name = name;
    mod.Folder = game.root / ("Mods/[VK2L]" + name);
    std::filesystem::create_directories(mod.Folder);
    for (const auto& [file, contents] : files) {
        mod.Files.emplace_back(file);
        const std::filesystem::path native = below(mod.Folder, LauncherPath(file));
        std::filesystem::create_directories(native.parent_path());
        writeFile(native.string(), contents);
    }
    return mod;
}

std::string referenceArchive(GameFixture& game, const std::vector<bool>& ticks)
{
    const std::filesystem::path scratch = game.root / "reference/newpod";
    // Clears the whole reference folder, so neither files nor an out.pod from an earlier call can
    // slip into this result.
    std::filesystem::remove_all(scratch.parent_path());
    std::filesystem::create_directories(scratch.parent_path());
    TPOD pod;
    EXPECT_TRUE(pod.Open(languageBackupPath(game.state.LauncherDir)));
    pod.ExtractAllTo(scratch);
    pod.Close();
    TargetFolder target(scratch);
    for (std::size_t r = 0; r < game.state.Mods.size(); ++r) {
        // Needs at least as many ticks as there are mods, since the index is not checked here as
        // it is in tickedMods.
        if (!ticks[r])
            continue;
        for (const LauncherPath& file : game.state.Mods[r].Files)
            target.copyIn(below(game.state.Mods[r].Folder, file), file);
    }
    BuildPod(scratch, game.root / "reference/out.pod");
    return game.root.read("reference/out.pod");
}

std::vector<const ModINFO*> tickedMods(const GameFixture& game, const std::vector<bool>& ticks)
{
    // The pointers lead into state.Mods, so they are valid only until that vector grows or is
    // replaced. Mods beyond the end of ticks count as unticked.
    std::vector<const ModINFO*> mods;
    for (std::size_t r = 0; r < game.state.Mods.size() && r < ticks.size(); ++r) {
        if (ticks[r])
            mods.push_back(&game.state.Mods[r]);
    }
    return mods;
}

} // namespace vk2l::test
