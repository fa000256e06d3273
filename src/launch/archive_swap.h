#pragma once

#include "launch/launcher_state.h"
#include "platform/seams/player.h"

#include <cstdint>

namespace vk2l {

// The largest language archive "Backup" takes for an untouched one, and the size of the sound
// archive as the game ships it.
inline constexpr std::uint64_t largestLanguageArchive = 1'999'999;
inline constexpr std::uint64_t shippedSoundArchiveSize = 306'502'071;

// GameDir / "language.pod", GameDir / ("w32" + LanguageCode + "snd.pod"): the two slots whose
// files "Backup" and "Restore" trade. Both are found whatever their letter case.
std::filesystem::path languageSlot(const LauncherState& state);
std::filesystem::path soundSlot(const LauncherState& state);

// Trades the names of the two archives through "lang.pod": its own inverse. Both archives must
// be there and "lang.pod" must not; a rename that fails undoes the ones made before it. Raises
// "The game's archives could not be swapped. <reason>" and then leaves the names as they were.
void swapGameArchives(const LauncherState& state);

// "Backup": copies the untouched language archive to the language backup, checks the copy, then
// swaps the archives and says so. Returns true when the game is now in the swapped state; on
// false nothing has changed (the player was told why).
bool Backup(const LauncherState& state, Player& player);

// "Restore" (without a game folder: "Velkaranth 2 dir not set!" and nothing else): swaps the archives back, copies the language backup over the language archive's
// slot, checks the copy and only then removes the backup. Returns true when the game is back in
// the unswapped state; on false it is in the swapped state as before, the backup kept (the
// player was told why).
bool Restore(const LauncherState& state, Player& player);

// The start-up check of the game's archive: in the unswapped state (backupEnabled) the sound
// archive must have the shipped size; in the swapped state the file in the language slot must
// not be larger than that. Warns when it does not fit; an archive that cannot be opened raises
// its open error.
void CheckGameArchives(const LauncherState& state, bool backupEnabled, Player& player);

} // namespace vk2l
