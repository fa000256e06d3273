#pragma once

#include "launch/game_archive.h"
#include "launch/game_outcome.h"
#include "mods/mod_info.h"
#include "platform/seams/progress.h"

#include <filesystem>
#include <functional>
#include <vector>

namespace vk2l {

// The part of "Launch!" that writes the game's archive, run under the launcher's lock once the
// conflict question is answered. Only in the swapped state with an intact backup of this game
// (anything else is refused by its state, nothing written): the archive under the sound
// archive's name is rebuilt from the language backup with the mods' files laid over it in the
// order given (game_archive.h), written beside it and renamed over it when complete. Just before
// the rename, the target is checked to be still the very file it was at the start and a
// language archive: a write never lands on the sound archive, whatever ran meanwhile.
// An archive that would reach the format's 2 GiB is refused (ArchiveTooLarge) once its size is
// known, before anything is written. beforeWriting runs after that check and before the first
// write: what the launch does only for an archive that will be written. startFrom, when given, is
// asked after it as BuildGameArchive asks it, with the state the rebuild started from.
// On Done, file is the archive written.
using SlotStartFrom = std::function<SameStart(const GameReport& report, const std::vector<ArchiveEntry>& entries)>;
GameOutcome RebuildGameArchive(const GamePaths& paths, const std::vector<const ModINFO*>& mods, Progress& progress,
                               const std::function<void()>& beforeWriting = {}, const SlotStartFrom& startFrom = {});

// The game's program in the game folder: "morva2.exe", else "vk2.exe"; nothing when neither is there.
std::filesystem::path gameProgram(const std::filesystem::path& gameDir);

} // namespace vk2l
