#pragma once

#include "launch/game_files.h"

#include <filesystem>

namespace vk2l {

// Trades the names of the two archives through "lang.pod", in the order the launcher has always
// run them: "language.pod" to "lang.pod", the sound archive's name to "language.pod", "lang.pod"
// to the sound archive's name. Its own inverse. Both archives must be there and "lang.pod" must
// not; a rename that fails undoes the ones made before it. The game folder is flushed afterwards,
// so that the new names survive a power cut. Raises "The game's archives could not be swapped.
// <reason>" and then leaves the names as they were.
void swapGameArchives(const GameSlots& slotPaths);

// Brings two files among the three names of the slots (the language archive at languageFile,
// the other at otherFile) to where they belong: the language archive to languageTarget and the
// other to the other slot. Never renames over a file; at most three renames; the folder is
// flushed afterwards. Raises the rename's error, after which each file is under one of the three
// names still.
void arrangeGameArchives(const GameSlots& slotPaths, std::filesystem::path languageFile, std::filesystem::path otherFile,
                         const std::filesystem::path& languageTarget);

} // namespace vk2l
