#pragma once

#include "launch/game_outcome.h"
#include "platform/seams/progress.h"

namespace vk2l {

// "Backup" and "Restore", each run under the launcher's lock by the session. Both first finish
// what an interrupted swap left (recoverGame), then read the state from the files, and change
// nothing unless every check passed. A stop asked for through progress is taken only before the
// first change (TaskCancelled); what follows is a few small files and renames, over in a moment.
//
// Backup, from the unswapped state (or with the game's own archives back beside an older
// backup): language.pod must be a version-3 archive the reader accepts, under 2,000,000 bytes;
// the game folder, language.pod and the launcher's folder must be writable, since Launch and
// Restore will write there. Then the copy (written beside its name, flushed, renamed) and its
// digest checked against language.pod's; an older backup of this game whose archive differs is
// kept aside as "language.backup.superseded"; the record; the intent; the three renames; each
// flushed; the intent cleared.
GameOutcome Backup(const GamePaths& paths, Progress& progress = noProgress());

// Restore, from the swapped state: the backup is opened as an archive and its digest checked
// against its record before anything else. A good backup: the intent, the renames back, the
// backup copied over language.pod unless it holds that archive already, the copy checked, only
// then the backup and its record removed, each step flushed. A damaged backup is never copied
// and never deleted: when language.pod (after the swap back) would be the recorded archive, the
// names are swapped back and the damaged backup kept aside as "language.backup.damaged";
// otherwise nothing changes. A backup of another game folder is never restored here.
//
// Each archive under its own name but language.pod the archive the last launch built: an intact
// backup of this game is copied over it, checked, then removed. Swapped without a backup, with
// the launch's archive under the sound archive's name: the names are swapped back, and the
// outcome says that language.pod is that archive (LanguageIsLaunchArchive), never Done.
GameOutcome Restore(const GamePaths& paths, Progress& progress = noProgress());

// Restore of a game that moved here, once the player confirmed it: when the files still fit what
// the backup recorded (GameState::MovedGame), the record is given this game folder first.
GameOutcome RestoreMovedGame(const GamePaths& paths, Progress& progress = noProgress());

} // namespace vk2l
