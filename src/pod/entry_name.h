#pragma once

#include <string_view>

namespace vk2l {

// Whether an archive entry may be written below the extraction folder. Entry names come from
// archives that mods bring along, so a name that is empty, absolute (a leading backslash or
// slash), holds a colon (a drive, or an NTFS stream) or has a ".." component is refused: it
// would land outside the folder. A slash counts as a separator as well as a backslash, since
// either one separates folders on the machines the archive ends up on.
bool isExtractableName(std::string_view name);

} // namespace vk2l
