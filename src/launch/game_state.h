#pragma once

#include "launch/backup_record.h"
#include "launch/game_files.h"
#include "launch/slot_contents.h"
#include "launch/swap_intent.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vk2l {

// Where the game's state lies: the game folder and its language code, and the launcher's folder
// that holds the language backup.
struct GamePaths {
    std::filesystem::path gameDir;
    std::string languageCode;
    std::filesystem::path launcherDir;
    // The launcher's other folders that may hold a backup too (launcher_folders.h): looked in,
    // reported, never changed. locateBackup chooses among them and launcherDir.
    std::vector<std::filesystem::path> otherLauncherDirs;
};

// The state of the game's two archives, read from what the files are, never from what the
// launcher did last: a store client's file check, a game update, another launcher or a kill can
// change them behind its back.
enum class GameState {
    NoGameFolder,         // no game folder or no language code: nothing to look at
    Unswapped,            // each archive under its own name and no backup: "Backup" is due
    Swapped,              // the language archive under the sound archive's name, its backup intact
    SwappedWithoutBackup, // swapped, but there is no language backup
    OriginalsBack,        // each archive under its own name while a backup of this game exists
    ForeignBackup,        // the language backup was taken from another game folder
    MovedGame,            // ... which is gone, and this folder's files are the ones it recorded:
                          // the game moved here, and Restore takes it once the player confirms
    ModdedLanguage,       // each archive under its own name, but language.pod is the archive the
                          // last launch built (with mods), not the game's own
    GameFolderGone,       // the game folder itself is not there (moved, renamed or removed)
    DamagedBackup,        // swapped, and the language backup is damaged
    Interrupted,          // a swap stopped halfway ("lang.pod" there, or its intent left)
    Unrecognised,         // the files fit none of the states above
};

// The name of a state as vk2l-cli status and doctor print it ("swapped-without-backup").
const char* gameStateName(GameState state);

enum class BackupStatus {
    Missing,
    Intact,  // the reader accepts it, and its digest is the recorded one (when there is a record)
    Damaged, // the reader refuses it, or its contents are not the ones recorded
};

struct GameReport {
    GameState state = GameState::NoGameFolder;
    GamePaths paths;
    GameSlots slotPaths;
    SlotContents language; // what GameDir / "language.pod" holds
    SlotContents sound;    // what GameDir / "w32??snd.pod" holds
    SlotContents parked;   // GameDir / "lang.pod"
    std::filesystem::path backupFile, recordFile, intentFile;
    BackupStatus backup = BackupStatus::Missing;
    std::string backupDigest;  // of the backup as it is now, when it exists
    std::string backupProblem; // why it is damaged: the reader's reason, or the digest
    std::optional<BackupRecord> record; // none for a backup made by an earlier version
    bool backupOfThisGame = true;       // false when the record names another game folder
    // Each archive under its own name with a backup there: the language archive is the backup's.
    bool languageMatchesBackup = false;
    // The file taken for the sound archive is the one the record names (size and fingerprint).
    bool soundAsRecorded = true;
    // The record's game folder is not there any more.
    bool recordedGameGone = false;
    // The archive the last launch wrote (its record beside the backup) is the one under
    // language.pod (ModdedLanguage), or, swapped, the one under the sound archive's name.
    bool languageIsLaunchArchive = false;
    bool soundSlotIsLaunchArchive = false;
    // Backups in the launcher's other folders, which this report is not about: never touched.
    std::vector<std::filesystem::path> otherBackups;
    std::optional<SwapIntent> intent;
    // What interrupted writes and older versions left: temporary files in the game folder and the
    // launcher's folder, the scratch folder "newpod", backups kept aside.
    std::vector<std::filesystem::path> leftovers;
};

GameReport readGameState(const GamePaths& paths);

// Of paths.launcherDir and paths.otherLauncherDirs, the folder whose language backup this game's
// state is read from becomes launcherDir, the others follow it: the only one that holds a backup;
// of several, the one whose record belongs to this game folder and fits its files (then the one
// with a record at all, then the earlier one); of none, launcherDir as it was.
GamePaths locateBackup(const GamePaths& paths);

// The largest language archive that can be the game's own, and the size of the sound archive as
// the game ships it.
inline constexpr std::uint64_t largestLanguageArchive = 1'999'999;
inline constexpr std::uint64_t shippedSoundArchiveSize = 306'502'071;

} // namespace vk2l
