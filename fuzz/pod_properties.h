#pragma once

// What the POD reader promises for any bytes at all, shared by the target that unpacks archives to
// the disk and the one that reads them in memory.

#include "platform/paths/launcher_path.h"
#include "pod/tpod.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace vk2l::fuzz {

// Opens the archive file, which holds exactly bytes, and checks what was read against the bytes
// themselves: a refused archive leaves the object empty and says why, an accepted one holds the
// header's count, its comment, every directory record and every name as they stand in the bytes,
// with each entry's content inside the file. Thoroughly, a second open of the same file must read
// the same directory, and the verifier must agree with the reader.
enum class Depth { ReaderOnly, Thoroughly };
void openChecked(TPOD& pod, const std::filesystem::path& archive, std::string_view bytes, Depth depth);

// The entry names that the extraction lets through must land below the extraction folder:
// a name that is absolute, holds a drive colon or climbs out with ".." is never extractable, and
// each component of an extractable one is a plain name, one folder level down.
void checkLanding(const LauncherPath& name);

// Where an entry lands, as the case-insensitive game sees it: the name's components upper-cased,
// so that two entries that unpack into one file have one key.
std::string landingKey(const LauncherPath& name);

} // namespace vk2l::fuzz
