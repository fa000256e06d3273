// Backup and Restore on a sample game: what they change, and that every refusal changes nothing.

#include "game_fixture.h"
#include "launch/backup_record.h"
#include "launch/backup_restore.h"
#include "launch/slot_contents.h"
#include "platform/digest/sha256.h"
#include "support/archive_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#ifdef _WIN32
#include <windows.h>
#endif

namespace vk2l {
namespace {

namespace fs = std::filesystem;
using test::GameFixture;

// Every file of the game folder and the launcher's folder with what it holds (the sound archive
// by its identity, since it is 292 MiB of nothing).
std::map<std::string, std::string> everything(const GameFixture& game)
{
    // Keys carry the folder, as in Game/language.pod, so a renamed file shows as one entry gone
    // and another come. Only the top level is read and folders are skipped: a folder that a case
    // puts in the way is not in the map. Both folders must exist, or the iterator throws.
    std::map<std::string, std::string> files;
    for (const char* folder : {"Game", "Launcher"}) {
        for (const auto& entry : fs::directory_iterator(game.root / folder)) {
            if (!entry.is_regular_file())
                continue;
            const std::string name = std::string(folder) + "/" + entry.path().filename().string();
            // The limit parts the sound archive, 306,502,071 bytes, from the small files: an
            // archive of 2,000,000 bytes is still read whole and hashed. The identity is asked for
            // by bare file name, because after a swap the big archive lies under language.pod.
            files[name] = entry.file_size() > 10'000'000 ? game.soundArchiveIdentity(entry.path().filename().string())
                                                         : sha256Hex(game.root.read(name));
        }
    }
    return files;
}

TEST(BackupRestore, BackupRecordsItsGameAndRestoreBringsItBackByteForByte)
{
    GameFixture game;
    const std::string language = game.original("language.pod");
    // Taken before Backup, while the sound archive still has its own name. The same identity is
    // expected under language.pod after the swap and under W32ENSND.POD again after Restore.
    const std::string sound = game.soundArchiveIdentity("W32ENSND.POD");

    const GameOutcome backup = Backup(game.paths());
    ASSERT_EQ(backup.result, GameResult::Done) << backup.reason;
    EXPECT_EQ(game.root.read("Launcher/language.backup"), language);
    EXPECT_EQ(game.root.read("Game/W32ENSND.POD"), language); // the slots hold each other's archive
    EXPECT_EQ(game.gameFolderNames(), GameFixture::shippedNames)
        << "the swap spelled the game's file its own way";
    EXPECT_EQ(game.soundArchiveIdentity("language.pod"), sound);
    const std::optional<BackupRecord> record = readBackupRecord(game.root / "Launcher/language.backup.vk2l");
    // An assertion, not an expectation: the lines below dereference the optional, which is
    // undefined on an empty one.
    ASSERT_TRUE(record);
    EXPECT_EQ(record->gameDir, game.state.GameDir);
    EXPECT_EQ(record->languageDigest, fileDigest(game.root / "Launcher/language.backup"));
    EXPECT_EQ(record->languageSize, language.size());
    EXPECT_FALSE(fs::exists(game.root / "Launcher/language.swap.vk2l"));

    // After the swap this name held the untouched language archive, and the launch overwrites it.
    // language.backup is now the one intact copy, so Restore must take the bytes from there, which
    // RestoreKind::Full reports; swapping the names back would return the rebuilt archive.
    game.root.write("Game/W32ENSND.POD", test::archiveBytes({{"EN\\text0.dlg", "rebuilt by a launch"}}, ""));
    const GameOutcome restore = Restore(game.paths());
    ASSERT_EQ(restore.result, GameResult::Done) << restore.reason;
    EXPECT_EQ(restore.restored, RestoreKind::Full);
    EXPECT_EQ(game.root.read("Game/language.pod"), language);
    EXPECT_EQ(game.soundArchiveIdentity("W32ENSND.POD"), sound); // the very file the game shipped
    // The names alone are compared here. The map sorts them by byte, so the capital W comes before
    // l and m. No expected name begins with Launcher/, because a full Restore also removes the
    // backup and its record.
    std::vector<std::string> left;
    for (const auto& [name, contents] : everything(game))
        left.push_back(name);
    // Under the names the game shipped them with, spelled as it spelled them.
    EXPECT_EQ(left, (std::vector<std::string>{"Game/W32ENSND.POD", "Game/language.pod", "Game/morva2.exe"}));
}

#ifdef _WIN32
// A file held open as the running game holds its archives: for reading, sharing only what share
// allows (never its deletion, which renames and replaces need).
class HeldFile {
public:
    // A failed open throws nothing and leaves INVALID_HANDLE_VALUE, not null, in handle_, so the
    // caller must ask held() before relying on the lock. The share bits bind later opens by
    // anyone, this process included, for as long as the handle lives.
    HeldFile(const fs::path& file, DWORD share)
        : handle_(CreateFileW(file.wstring().c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~HeldFile()
    {
        if (held())
            CloseHandle(handle_);
    }
    // A copy would close the same handle a second time.
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    bool held() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};
#endif

TEST(BackupRestore, ABackupThatStopsBeforeItsSwapLeavesNothing)
{
    // Refused before the copy, or failed after it: no backup, no record, no temporary, and an
    // older backup with its record back in place.
    const struct {
        const char* fault;
        std::function<void(GameFixture&)> make;
        GameResult result;
        bool originalsBack = false; // beside an older backup of another language.pod
    } cases[] = {
        {"a record that cannot be written (a folder in its place)",
         [](GameFixture& g) { fs::create_directory(g.root / "Launcher/language.backup.vk2l"); }, GameResult::Failed},
        {"a folder named lang.pod in the swap's way",
         [](GameFixture& g) { fs::create_directory(g.root / "Game/lang.pod"); }, GameResult::Failed},
        {"an older backup's record that is read-only",
         [](GameFixture& g) {
             // This needs the older backup that originalsBack sets up first: without it there is
             // no record here, and fs::permissions throws on a missing file.
             fs::permissions(g.root / "Launcher/language.backup.vk2l", fs::perms::owner_write, fs::perm_options::remove);
         },
         GameResult::Failed, true},
        {"a read-only language.pod",
         [](GameFixture& g) { fs::permissions(g.root / "Game/language.pod", fs::perms::owner_write, fs::perm_options::remove); },
         GameResult::CannotWrite, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        GameFixture game;
        if (c.originalsBack) {
            // Three steps lead to this state: backUp() swaps the archives and leaves a backup,
            // swapByHand() puts them back under their own names without Restore, and the write
            // gives language.pod content that the backup does not hold.
            game.backUp();
            game.swapByHand();
            game.root.write("Game/language.pod", test::archiveBytes({{"EN\\text0.dlg", "an update's newer text"}}, ""));
            ASSERT_EQ(game.read().state, GameState::OriginalsBack);
        }
        c.make(game);
        // Taken after the fault is in place, so that the comparison sees what Backup did and not
        // what the case set up.
        const auto before = everything(game);
        const GameOutcome outcome = Backup(game.paths());
        EXPECT_EQ(outcome.result, c.result) << outcome.reason;
        EXPECT_EQ(everything(game), before);
        fs::permissions(game.root / "Game/language.pod", fs::perms::owner_write, fs::perm_options::add);
    }
}

#ifdef _WIN32
TEST(BackupRestore, AFileTheGameHoldsIsRefusedBeforeAnyChange)
{
    const struct {
        const char* held;
        const char* file;
        // Zero lets nobody else open the file, even to read it. FILE_SHARE_READ still lets Backup
        // or Restore read it, so in those cases the refusal cannot wait for a failed read.
        DWORD share;
        bool swapped; // Restore of a swapped game, else Backup of an unswapped one
    } cases[] = {
        {"language.pod shared for reading", "Game/language.pod", FILE_SHARE_READ, false},
        {"language.pod not shared at all", "Game/language.pod", 0, false},
        {"the sound archive shared for reading and writing", "Game/W32ENSND.POD", FILE_SHARE_READ | FILE_SHARE_WRITE, false},
        {"the rebuilt archive under the sound archive's name", "Game/W32ENSND.POD", FILE_SHARE_READ, true},
        {"the backup, not shared at all", "Launcher/language.backup", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        GameFixture game;
        if (c.swapped)
            game.backUp();
        // Both snapshots are taken while nothing is held: everything() reads the small files, and
        // one shared with nobody could not be opened. The inner block ends the hold before the
        // second snapshot, and outcome is declared outside it to outlive the hold.
        const auto before = everything(game);
        GameOutcome outcome;
        {
            const HeldFile holder(game.root / c.file, c.share);
            ASSERT_TRUE(holder.held());
            outcome = c.swapped ? Restore(game.paths()) : Backup(game.paths());
        }
        EXPECT_EQ(outcome.result, GameResult::FileInUse) << outcome.reason;
        EXPECT_TRUE(fs::equivalent(outcome.file, game.root / c.file));
        EXPECT_EQ(everything(game), before);
    }
}
#endif

TEST(BackupRestore, BackupRefusesBeforeAnyRenameWhatItCannotKeepSafe)
{
    const struct {
        const char* fault;
        std::function<void(GameFixture&)> make;
        GameResult result;
    } cases[] = {
        {"an archive of 2,000,000 bytes", [](GameFixture& g) { fs::resize_file(g.root / "Game/language.pod", 2'000'000); },
         GameResult::LanguageTooBig},
        {"5,000 random bytes", [](GameFixture& g) { g.root.write("Game/language.pod", std::string(5000, '\x9c')); },
         GameResult::LanguageNotAnArchive},
        {"a read-only language.pod",
         [](GameFixture& g) { fs::permissions(g.root / "Game/language.pod", fs::perms::owner_write, fs::perm_options::remove); },
         GameResult::CannotWrite},
#ifndef _WIN32 // Windows keeps no read-only mark on a folder
        {"a game folder its owner may not write",
         [](GameFixture& g) { fs::permissions(g.root / "Game", fs::perms::owner_write, fs::perm_options::remove); },
         GameResult::CannotWrite},
#endif
        {"a launcher folder that is a file",
         [](GameFixture& g) { g.state.LauncherDir = g.root.write("Launcher/a-file", "") + "/Launcher"; },
         GameResult::CannotWrite},
        {"a lang.pod in the way", [](GameFixture& g) { g.root.write("Game/lang.pod", "left over"); }, GameResult::Unrecognised},
        {"no sound archive for the language code", [](GameFixture& g) { g.state.LanguageCode = "DE"; },
         GameResult::Unrecognised},
        {"already swapped", [](GameFixture& g) { g.backUp(); }, GameResult::AlreadySwapped},
        {"swapped without a backup",
         [](GameFixture& g) {
             g.backUp();
             // Without the copy and its record the swap is all that is left. Backup must tell this
             // from the case above, where both exist and the answer is AlreadySwapped.
             fs::remove(g.root / "Launcher/language.backup");
             fs::remove(g.root / "Launcher/language.backup.vk2l");
         },
         GameResult::SwappedWithoutBackup},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        GameFixture game;
        c.make(game);
        const auto before = everything(game);
        const GameOutcome outcome = Backup(game.paths());
        EXPECT_EQ(outcome.result, c.result) << outcome.reason;
        EXPECT_EQ(everything(game), before);
        // Deleting the entries of a folder needs write permission on the folder itself, so it is
        // given back here, before the sample game goes. For the cases that never took it away this
        // changes nothing.
        fs::permissions(game.root / "Game", fs::perms::owner_all, fs::perm_options::add);
    }
}

TEST(BackupRestore, ADamagedBackupIsNeverCopiedNorDeleted)
{
    // Without a launch since the backup, the language slot still holds the untouched archive:
    // the swap back restores the game, and the damaged backup is kept aside.
    {
        GameFixture game;
        const std::string language = game.original("language.pod");
        game.backUp();
        // The backup no longer matches the size and digest its record keeps. The sound archive's
        // slot is left alone, so it still holds the untouched language archive, and the expected
        // language.pod can come from there.
        fs::resize_file(game.root / "Launcher/language.backup", 2000);
        const std::string damaged = game.root.read("Launcher/language.backup");
        const GameOutcome outcome = Restore(game.paths());
        ASSERT_EQ(outcome.result, GameResult::Done) << outcome.reason;
        EXPECT_EQ(outcome.restored, RestoreKind::DamagedKeptAside);
        EXPECT_EQ(game.root.read("Game/language.pod"), language);
        EXPECT_EQ(outcome.keptAside, fs::path(game.root / "Launcher/language.backup.damaged"));
        EXPECT_EQ(game.root.read("Launcher/language.backup.damaged"), damaged);
        EXPECT_EQ(game.read().state, GameState::Unswapped);
    }
    // After a launch, nothing holds the untouched archive any more: nothing changes.
    {
        GameFixture game;
        game.backUp();
        game.root.write("Game/W32ENSND.POD", test::archiveBytes({{"EN\\text0.dlg", "rebuilt by a launch"}}, ""));
        fs::resize_file(game.root / "Launcher/language.backup", 2000);
        const auto before = everything(game);
        const GameOutcome outcome = Restore(game.paths());
        EXPECT_EQ(outcome.result, GameResult::DamagedBackup);
        // The snapshot includes the damaged backup and its record, so this refusal must leave them
        // under their own names too; the move to language.backup.damaged belongs to the Restore
        // that succeeds, as in the first block.
        EXPECT_EQ(everything(game), before);
    }
}

TEST(BackupRestore, ABackupOfAnotherGameFolderIsNeverRestoredHere)
{
    GameFixture game;
    game.backUp();
    sample::makeGame(game.root / "Second Game");
    // The launcher folder stays the same, with the backup and a record that names the first game
    // folder. That mismatch is what both calls must notice before they touch either game.
    game.state.GameDir = game.root / "Second Game";
    const std::string secondLanguage = game.root.read("Second Game/language.pod");
    const GameOutcome restore = Restore(game.paths());
    EXPECT_EQ(restore.result, GameResult::ForeignBackup);
    const GameOutcome backup = Backup(game.paths());
    EXPECT_EQ(backup.result, GameResult::ForeignBackup);
    EXPECT_EQ(game.root.read("Second Game/language.pod"), secondLanguage);
    EXPECT_EQ(fs::file_size(game.root / "Second Game/W32ENSND.POD"), 306'502'071u);
    // The first game is still swapped: its sound slot holds the language archive, byte for byte
    // what the backup holds.
    EXPECT_EQ(game.root.read("Launcher/language.backup"), game.root.read("Game/W32ENSND.POD"));
}

TEST(BackupRestore, WithTheOriginalsBackTheSameBackupGoesAndAnOlderOneIsKept)
{
    GameFixture game;
    const std::string language = game.original("language.pod");
    game.backUp();
    // Leaves the originals under their own names with the backup still in the launcher folder, its
    // bytes equal to language.pod.
    game.swapByHand();
    // Nothing to restore: the backup keeps nothing the game folder does not, and goes first.
    const GameOutcome dropped = Restore(game.paths());
    EXPECT_EQ(dropped.result, GameResult::NotSwapped);
    EXPECT_TRUE(dropped.recovery.redundantBackupDropped);
    EXPECT_FALSE(fs::exists(game.root / "Launcher/language.backup"));
    EXPECT_FALSE(fs::exists(game.root / "Launcher/language.backup.vk2l"));
    EXPECT_EQ(game.root.read("Game/language.pod"), language);

    // The second round differs in one step: language.pod changes after the swap by hand. The
    // backup then holds the one copy of the older archive, so it can no longer be dropped as
    // redundant.
    game.backUp();
    game.swapByHand();
    const std::string newer = test::archiveBytes({{"EN\\text0.dlg", "an update's text"}}, "");
    game.root.write("Game/language.pod", newer);
    EXPECT_EQ(Restore(game.paths()).result, GameResult::OriginalsBack); // it would replace the newer one
    const GameOutcome retaken = Backup(game.paths());
    ASSERT_EQ(retaken.result, GameResult::Done) << retaken.reason;
    // The new backup needs the name language.backup, so the older one has to make way, with its
    // bytes intact.
    EXPECT_EQ(retaken.keptAside, fs::path(game.root / "Launcher/language.backup.superseded"));
    EXPECT_EQ(game.root.read("Launcher/language.backup.superseded"), language);
    EXPECT_EQ(game.root.read("Launcher/language.backup"), newer);
    EXPECT_EQ(game.read().state, GameState::Swapped);
}

TEST(BackupRestore, ARestoreThatCouldNotWriteRefusesBeforeAnyRename)
{
    // The rebuilt archive is replaced and the backup removed: both must take it (Windows removes
    // no read-only file), and get the same advice.
    for (const char* readOnly : {"Game/W32ENSND.POD", "Launcher/language.backup"}) {
        SCOPED_TRACE(readOnly);
        GameFixture game;
        game.backUp();
        fs::permissions(game.root / readOnly, fs::perms::owner_write, fs::perm_options::remove);
        const auto before = everything(game);
        const GameOutcome outcome = Restore(game.paths());
        EXPECT_EQ(outcome.result, GameResult::CannotWrite);
        EXPECT_EQ(everything(game), before);
        // The refusal leaves the game swapped with its backup in place, so Restore can be tried
        // again once the file is writable.
        EXPECT_EQ(game.read().state, GameState::Swapped);
        EXPECT_TRUE(fs::equivalent(outcome.file, game.root / readOnly)); // named in the advice every read-only file gets
        fs::permissions(game.root / readOnly, fs::perms::owner_write, fs::perm_options::add);
    }
}

} // namespace
} // namespace vk2l
