#pragma once

#include "launch/game_archive.h"
#include "launch/game_state.h"
#include "launch/record_file.h"

#include <optional>
#include <string>
#include <vector>

namespace vk2l {

// The first entries of a new archive that the archive in the sound archive's slot holds already,
// for BuildGameArchive's startFrom: the longest run of entries, from the first, that the last
// launch (record) wrote with the same names, sizes and sources (entrySources) into the archive
// the slot still holds, from the same backup. As long as every entry before them is the same, an
// entry lies at the same offset in both archives (the contents follow the header one after the
// other), so their bytes can be taken from the old archive as they stand.
//
// Nothing when there is no such run, or the slot's archive is not the recorded one. opened keeps
// the slot's archive open while it is read; stillTheSame closes it.
SameStart sameStartInSlot(const RecordValues& record, const GameReport& report, const std::vector<ArchiveEntry>& entries,
                          const std::vector<std::string>& sources, std::optional<FileStream>& opened);

} // namespace vk2l
