#pragma once

#include "launch/game_archive.h"
#include "launch/game_state.h"
#include "launch/record_file.h"
#include "mods/mod_info.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace vk2l {

// What the last launch built, kept beside the language backup ("last-launch.vk2l"), so that a
// launch with nothing changed writes nothing: the backup's digest, the game folder and language
// code, the ticked mods in order, and for every mod file its launcher path, size, modification
// time, change time and file ID; then the archive written (its stamp and a digest of its
// directory). A record that is missing, damaged or of another version matches nothing: any
// doubt rebuilds.
std::filesystem::path lastLaunchPath(const std::filesystem::path& launcherDir);

// A file changed this close to the moment its stamp was taken could change again within the same
// tick of the file system's clock (two seconds on FAT) and keep every stamp: such files are
// vouched for by a digest of their contents as well.
inline constexpr std::int64_t freshFileWindow = 2'000'000'000;

// The mods' part of a launch as the files stand now.
struct ModStamps {
    RecordValues values;
    std::vector<std::filesystem::path> files; // "file.<n>" is files[n]
    std::vector<std::string> stamps;          // and this its stamp as text
    std::int64_t takenAt = 0;                 // the clock just before the first file was looked at
    RecordValues contents;                    // digests of the fresh files, once taken
};

// Nothing when a mod file cannot be looked at: such a launch is never vouched for.
std::optional<ModStamps> takeModStamps(const std::vector<const ModINFO*>& mods);

// Adds the digests of the files changed within freshWindow before the stamps were taken. Taken
// before the archive is built: a file that changes after it, within the same tick, then no
// longer matches its digest. Raises the read's error.
void digestFreshFiles(ModStamps& stamps, std::int64_t freshWindow = freshFileWindow);

// Whether the archive in the sound archive's slot of a game found swapped is the one a launch
// with these mods wrote, and none of what it was built from has changed since. Never raises: what
// cannot be read is a doubt. Files that were fresh when recorded and no longer are lose their
// digest in the record, which is written again for that.
bool lastLaunchMatches(const GameReport& report, const std::vector<const ModINFO*>& mods);

// Writes the record of a launch just done with these mods: report is the state the rebuild
// started from, stamps were taken (and digested) before it, archive is the file it wrote, sources
// where each of its entries came from (entrySources), when known. Nothing is recorded when a mod
// file changed while the archive was built. Raises the write's error.
void recordLaunch(const GameReport& report, const std::vector<const ModINFO*>& mods, const ModStamps& stamps,
                  const std::filesystem::path& archive, const std::vector<std::string>& sources = {});

// Where the bytes of each entry of an archive about to be written come from, as the record keeps
// them: a backup entry's place in the backup, a mod file's stamp and path, and for a file changed
// a moment ago (whose stamp may not show a change made within the same tick) the digest of its
// contents too. Two entries of the same source in archives of the same backup hold the same bytes.
inline constexpr const char* unknownSource = "?"; // a file the stamps do not know: never the same
std::vector<std::string> entrySources(const std::vector<ArchiveEntry>& entries, const ModStamps& stamps);

// Whether an entry recorded with one source and about to be written with another holds the same
// bytes: the same source, or the same file unchanged whose recorded digest its contents still
// match (read now when it is no longer fresh).
bool sameSource(const std::string& recorded, const std::string& now, const ArchiveEntry& entry);

// The record as it stands, read before a rebuild forgets it.
std::optional<RecordValues> readLastLaunch(const std::filesystem::path& launcherDir);

// The sources of the archive a record describes, when the slot still holds that very archive,
// built from the same backup by this launcher; otherwise nothing (a record without sources too).
std::optional<std::vector<std::string>> slotArchiveSources(const RecordValues& record, const GameReport& report);

// Whether the slot still holds the archive the record describes.
bool slotHoldsRecordedArchive(const RecordValues& record, const std::filesystem::path& slot);

// Whether file is the archive the record describes, renamed or not: its size and the digest of
// its directory (a rename changes its change time, which the stamp has). With backupDigest, only
// an archive built from the backup of that digest. Never raises.
bool holdsLaunchArchive(const RecordValues& record, const std::filesystem::path& file, const std::string& backupDigest = {});

// Removes the record: whatever is in the slot next is rebuilt. A record that cannot be removed
// still matches nothing once the backup or the archive changes, so a failure is not raised.
void forgetLastLaunch(const std::filesystem::path& launcherDir);

} // namespace vk2l
