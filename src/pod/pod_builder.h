#pragma once

#include "platform/seams/progress.h"

#include <filesystem>

namespace vk2l {

// Packs every file below sourceFolder into a new version-3 archive at targetFile.
//
// Entries come folder by folder: the source folder's own files first, then each sub-folder's in
// the breadth-first order of the walk (folder_walk.h), names spelled as the folder lists them.
// Hidden and system sub-folders are left out with everything below them; files of every
// attribute are taken. A link loop ends the walk of its branch; a linked folder is packed.
//
// Refused with an error naming it, before anything is written: a source folder that cannot be
// entered, a sub-folder that cannot be listed, anything but a regular file (a FIFO, socket or
// device), a name that cannot be an entry name (a backslash, colon, CR, LF, NUL). The archive is
// written beside the target and renamed over it only when complete: any failure leaves the old
// target as it was.
//
// Progress advances once for every entry each folder listing returns, then once per file packed.
void BuildPod(const std::filesystem::path& sourceFolder, const std::filesystem::path& targetFile,
              Progress& progress = noProgress());

} // namespace vk2l
