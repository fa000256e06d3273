#pragma once

#include "launch/game_state.h"
#include "launch/swap_recovery.h"

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace vk2l {

// What Backup, Restore and the launch's rebuild did, or why they did nothing: the front ends
// word it (session/window_texts.h for the window, vk2l-cli its own).
enum class GameResult {
    Done,
    NoGameFolder,         // no game folder (or language code) to act on
    LanguageTooBig,       // Backup: language.pod is 2,000,000 bytes or more
    LanguageNotAnArchive, // Backup: language.pod is not a version-3 archive the reader accepts
    CannotWrite,          // Backup, Restore: file cannot be written (reason); checked before any rename
    AlreadySwapped,       // Backup: swapped with an intact backup
    NotSwapped,           // Restore, launch: each archive under its own name, no backup
    SwappedWithoutBackup, // Backup, launch: swapped but no backup
    OriginalsBack,        // launch, Restore: each archive under its own name beside a backup of
                          // another language.pod (an update's newer one, or a changed one)
    ForeignBackup,        // the backup was taken from another game folder (report.record->gameDir)
    MovedGame,            // Restore: the game moved here, and the player did not confirm it
    LanguageIsLaunchArchive, // language.pod is (Restore: after the swap back, namesSwappedBack) the
                             // archive the last launch built: never backed up nor taken for the game's
    GameFolderGone,       // the game folder is not there
    DamagedBackup,        // launch: the backup is damaged; Restore: ... and the language slot does
                          // not hold its archive either, so nothing could be put back
    Unrecognised,         // the files fit no state (report says what is where): nothing touched
    Failed,               // a copy or rename failed (reason); the game's files are as before
    Busy,                 // another launcher holds the lock (reason: who): nothing was looked at
    ArchiveTooLarge,      // launch: the rebuilt archive would pass the format's limit (archiveBytes,
                          // largestMods); nothing was written
    Cancelled,            // the player stopped it before it changed anything
};

// What one mod brings to the game's archive: the bytes of its files.
struct ModBytes {
    std::string name;
    std::uint64_t bytes = 0;
};

// How a Restore that was done went.
enum class RestoreKind {
    Full,             // swapped back, the untouched language archive in place, backup removed
    NamesOnly,        // swapped back; there was no backup to put in place
    DamagedKeptAside, // swapped back (the language slot held the untouched archive); the damaged
                      // backup kept under keptAside
};

struct GameOutcome {
    GameResult result = GameResult::Done;
    Recovery recovery;              // what was finished first
    GameReport report;              // the state found (after recovery)
    std::filesystem::path file;     // the file a refusal or failure is about
    std::string reason;             // the system's or the reader's words
    std::filesystem::path keptAside; // a backup kept aside: a damaged one, or an older one
    RestoreKind restored = RestoreKind::Full;
    std::uint64_t archiveBytes = 0;   // ArchiveTooLarge: what the archive would have been
    std::vector<ModBytes> largestMods; // ArchiveTooLarge: the ticked mods that bring most, largest first
    // Failed: whether the swap itself failed (else a copy or a check before or after it).
    bool swapFailed = false;
    // LanguageIsLaunchArchive after Restore: the names were swapped back all the same.
    bool namesSwappedBack = false;

    bool done() const { return result == GameResult::Done; }
};

// What every action on the game's files begins with, under the lock: what an interrupted swap
// left finished (recoverGame), then the state read from the files.
GameOutcome startGameAction(const GamePaths& paths);

// The outcome for a state in which an action cannot start: the result that names the state. It
// takes the outcome by reference to the end, so that file and reason may name parts of it.
GameOutcome refused(GameResult result, GameOutcome&& outcome, const std::filesystem::path& file = {},
                    const std::string& reason = {});
GameOutcome refusedByState(GameOutcome&& outcome);
GameOutcome failed(GameOutcome&& outcome, const std::string& reason);

// The first of the paths that cannot be written (checkWritable) as a CannotWrite refusal;
// nothing when every one can.
std::optional<GameOutcome> refuseUnwritable(GameOutcome& outcome, std::initializer_list<std::filesystem::path> paths);

} // namespace vk2l
