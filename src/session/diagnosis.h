#pragma once

#include "launch/game_state.h"
#include "platform/fs/leftover_files.h"

#include <string>

namespace vk2l {

class LauncherSession;

// What vk2l-cli doctor and the window's start-up tell: the game's state read from its files, the
// lock, and what puts the game back.
struct Diagnosis {
    GameReport report;
    std::string lockHolder; // who holds the launcher's lock; empty when it is free

    enum class Repair {
        None,           // nothing to do (a healthy game), or nothing the launcher can do
        Recover,        // finish the interrupted swap
        Backup,         // take a new backup of the game's own language.pod (the old one kept)
        Restore,        // swap back / put the untouched archive back / drop a redundant backup
        RestoreItsGame, // restore the game folder the backup belongs to
    };
    Repair repair = Repair::None;
    // The repair loses nothing whichever way the player meant it: doctor --repair carries it out
    // without asking. Otherwise it asks (or takes --yes).
    bool unambiguous = false;
    // What interrupted work left, each with its size: the temporaries of writers that were
    // killed, in every folder the launcher writes (those still being written marked in use), and
    // what older versions kept aside (report.leftovers).
    std::vector<LeftoverFile> leftovers;
    // A temporary whose writer is gone: the game is not healthy until it goes (doctor --repair
    // removes it, as does every command that takes the lock).
    bool strayTemporaries = false;
    // Unswapped, or swapped with an intact backup of this game, and nothing a killed writer left.
    bool healthy = false;
};

// Read-only: nothing is changed, the lock only looked at.
Diagnosis diagnose(const LauncherSession& session);

} // namespace vk2l
