#pragma once

#include "launch/game_state.h"

namespace vk2l {

// What recoverGame found to finish before a command could go on.
struct Recovery {
    bool namesArranged = false;   // an interrupted swap's renames were completed (or undone)
    SwapGoal arrangement = SwapGoal::Swapped; // ... to this arrangement
    // An interrupted swap whose names were in place already: only its intent was left, and is gone.
    bool intentCleared = false;
    bool restoreFinished = false; // a Restore cut short: its backup was copied back and removed
    // A launch's write cut short between the two halves of a replace, which left no language
    // archive: the backup is under the sound archive's name again, the game swapped as before.
    bool languageRefilled = false;
    bool recordWritten = false;   // a backup made by an earlier version got its record
    bool leftoverRecordRemoved = false; // a record whose backup is gone
    // Each archive under its own name beside a backup that is language.pod byte for byte (a
    // Backup stopped before its swap, a file check that put the originals back): the backup
    // keeps nothing that the game folder does not, and is removed.
    bool redundantBackupDropped = false;
    bool acted() const
    {
        return namesArranged || intentCleared || restoreFinished || languageRefilled || recordWritten || leftoverRecordRemoved
            || redundantBackupDropped;
    }
};

// Run first by every command that touches the game's files, under the lock. A swap that stopped
// halfway (lang.pod there, or its intent record left) is completed from what the files hold, not
// from their names: the intent says which way it went (Backup: swapped; Restore: unswapped; no
// intent: swapped when an intact backup is there, else unswapped), and the files say how far it
// got. Where a replace cut short left the sound archive alone (no language archive among the
// three names) and the backup is intact, the backup is copied into the free name: the game
// unswapped for a Restore's intent or with the sound archive under its own name, swapped when it
// is under language.pod. A Restore cut short is finished (the backup copied back when the language slot does not
// hold it, checked, then removed). A backup made by an earlier version, intact and beside a
// swapped game, gets its record; a backup that is the same as language.pod beside an unswapped
// game is removed. Files that fit no arrangement are left exactly as they are.
// Raises a rename's or a copy's error. Where it did nothing, the game as it found it is left in
// *found, so that a command need not read the game's archives again.
Recovery recoverGame(const GamePaths& paths, GameReport* found = nullptr);

// Whether recoverGame finishes or undoes an interrupted swap from these files: two files that a
// swap leaves among the three names (one language archive, one other), or the sound archive
// alone there beside an intact backup of this game, which takes the language archive's place.
bool recoverableSwap(const GameReport& report);

// The last part of a Restore, once each archive is under its own name: the backup copied over the
// language slot unless it holds the backup's archive already, the copy checked, then the backup
// and its record removed and the intent cleared, each step flushed. Raises when the copy cannot
// be made or checked; the backup then stays.
void finishRestore(const GameReport& report);

} // namespace vk2l
