#include "game_fixture.h"

#include "launch/backup_record.h"
#include "launch/backup_restore.h"
#include "launch/slot_contents.h"
#include "platform/fs/file_ops.h"
#include "platform/paths/native_path.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vk2l::test {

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
    const auto identity = fileIdentity(root / ("Game/" + file));
    if (!identity)
        return "missing";
    return std::to_string(identity->device) + ":" + std::to_string(identity->inode) + ":"
         + std::to_string(std::filesystem::file_size(root / ("Game/" + file)));
}

void GameFixture::backUp(const std::string& replacement)
{
    const GameOutcome outcome = Backup(paths());
    ASSERT_EQ(outcome.result, GameResult::Done) << outcome.reason;
    if (replacement.empty())
        return;
    const std::string backup = root.write("Launcher/language.backup", replacement);
    std::optional<BackupRecord> record = readBackupRecord(root / "Launcher/language.backup.vk2l");
    ASSERT_TRUE(record);
    record->languageDigest = fileDigest(backup);
    record->languageSize = replacement.size();
    writeBackupRecord(root / "Launcher/language.backup.vk2l", *record);
}

void GameFixture::swapByHand() const
{
    const std::filesystem::path game = root / "Game";
    std::filesystem::rename(resolveCase(game / "language.pod"), game / "lang.pod");
    std::filesystem::rename(resolveCase(game / "w32ENsnd.pod"), game / "language.pod");
    std::filesystem::rename(game / "lang.pod", game / "w32ENsnd.pod");
}

} // namespace vk2l::test
