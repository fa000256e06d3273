#pragma once

#include "platform/progress.h"

#include <string>

namespace vk2l {

// Packs every file below sourceFolder into a new version-3 archive at targetFile.
//
// Hidden and system sub-folders are left out with everything below them; files of every
// attribute are taken. Entries come folder by folder: the source folder's own files first, then
// each sub-folder's in the breadth-first order the walk found them. Progress advances once
// for every entry each folder search returns, so the window stays responsive.
//
// The archive is written beside the target and renamed over it only when complete: a failure
// leaves the old target as it was. A source folder that cannot be entered raises an error and
// nothing is packed. The source folder is the current folder afterwards.
void BuildPod(const std::string& sourceFolder, const std::string& targetFile, Progress& progress = noProgress());

} // namespace vk2l
