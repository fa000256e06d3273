/*
 * Turns what an archive was built from into key and value texts, stores them in a record, and
 * later compares that record with the disk to decide whether the archive can stay. Around a
 * rebuild the calls go in order: takeModStamps, digestFreshFiles, entrySources, the build itself,
 * then recordLaunch, which gives up if the stamps have moved. At the next launch lastLaunchMatches
 * answers for the archive as a whole, while slotArchiveSources and sameSource answer entry by
 * entry. Writers and readers share only the key prefixes and the order of the space-separated
 * fields, so a change to either must be made on both sides.
 */
#include "launch/launch_fingerprint.h"

#include "launch/slot_contents.h"
#include "platform/digest/sha256.h"
#include "platform/errors/launcher_error.h"
#include "platform/fs/file_stamp.h"
#include "platform/paths/native_path.h"
#include "pod/tpod.h"

#include <map>
#include <string>

namespace vk2l {

namespace fs = std::filesystem;

namespace {

constexpr const char* kind = "VK2L last launch 1";
constexpr const char* archiveKey = "archive";
constexpr const char* contentPrefix = "content.";
constexpr const char* sourcePrefix = "source.";

// Five numbers with single spaces between them and none at the ends. sameSource finds the digest
// by counting these spaces, and holdsLaunchArchive takes the size from the front, so the order and
// number of fields are part of the record's format.
std::string stampText(const FileStamp& stamp)
{
    return std::to_string(stamp.size) + " " + std::to_string(stamp.modified) + " " + std::to_string(stamp.changed) + " "
         + std::to_string(stamp.identity.device) + " " + std::to_string(stamp.identity.inode);
}

// The archive as the slot holds it: its stamp, and a digest of its directory (every entry's name,
// size and place), so that an archive put there by anything else does not pass for ours.
std::optional<std::string> archiveText(const fs::path& archive)
{
    const std::optional<FileStamp> stamp = fileStamp(archive);
    if (!stamp)
        return std::nullopt;
    TPOD pod;
    if (!pod.Open(archive))
        return std::nullopt;
    Sha256 sha;
    // Only the directory is hashed, not the entries' bytes, so a change inside an entry that keeps
    // its size and place shows in the stamp alone.
    for (const pod_directory2& entry : pod.entries)
        sha.update(std::to_string(entry.size) + " " + std::to_string(entry.offset) + " " + entry.name.text() + "\n");
    return stampText(*stamp) + " " + hexDigest(sha.finish());
}

// The game's part: which backup, of which game.
void addGame(RecordValues& values, const GameReport& report)
{
    // Each key added here becomes a condition in lastLaunchMatches and slotArchiveSources, which
    // both call this to learn what to expect. holdsLaunchArchive looks up "backup.sha256" by name.
    values["backup.sha256"] = report.backupDigest;
    values["game"] = pathText(report.paths.gameDir);
    values["code"] = report.paths.languageCode;
    // A launcher whose archives come out differently must not take an older one's for its own.
    values["builder"] = VK2L_VERSION;
}

bool isContentKey(const std::string& key) { return key.starts_with(contentPrefix); }
bool isSourceKey(const std::string& key) { return key.starts_with(sourcePrefix); }

} // namespace

fs::path lastLaunchPath(const fs::path& launcherDir) { return launcherDir / "last-launch.vk2l"; }

std::optional<ModStamps> takeModStamps(const std::vector<const ModINFO*>& mods)
{
    ModStamps stamps;
    // Read before any file is looked at, so that a file changed while the loop runs has a time
    // past the start of the fresh window and gets a digest.
    stamps.takenAt = stampClockNow();
    stamps.values["mods"] = std::to_string(mods.size());
    for (std::size_t m = 0; m < mods.size(); ++m) {
        // The position is in the key, so the same mods ticked in another order give other values
        // and do not match.
        stamps.values["mod." + std::to_string(m)] = pathText(mods[m]->Folder);
        for (const LauncherPath& file : mods[m]->Files) {
            fs::path source = below(mods[m]->Folder, file);
            const std::optional<FileStamp> stamp = fileStamp(source);
            if (!stamp)
                return std::nullopt;
            // The number runs on through all mods: if mod 0 has two files, the first file of mod 1
            // is "file.2". It is taken before the push_back below, so it is also that file's index
            // in files and stamps.
            stamps.values["file." + std::to_string(stamps.files.size())] =
                std::to_string(m) + " " + stampText(*stamp) + " " + file.text();
            stamps.files.push_back(std::move(source));
            stamps.stamps.push_back(stampText(*stamp));
        }
    }
    return stamps;
}

bool lastLaunchMatches(const GameReport& report, const std::vector<const ModINFO*>& mods)
{
    if (report.state != GameState::Swapped)
        return false;
    std::optional<RecordValues> recorded = readRecordFile(lastLaunchPath(report.paths.launcherDir), kind);
    if (!recorded)
        return false;
    try {
        const auto archive = recorded->find(archiveKey);
        // An archive that cannot be stamped or opened gives an empty optional, which never equals
        // the recorded text.
        if (archive == recorded->end() || archiveText(report.slotPaths.sound) != archive->second)
            return false;
        std::optional<ModStamps> now = takeModStamps(mods);
        if (!now)
            return false;
        // Only values is moved out; files and takenAt are still needed below.
        RecordValues expected = std::move(now->values);
        addGame(expected, report);
        expected[archiveKey] = archive->second;
        RecordValues contents;
        RecordValues sources; // not what the archive is built from, but where its bytes lie
        // The content and source keys are set aside because takeModStamps and addGame do not
        // produce them, and the comparison below is of whole maps.
        for (auto entry = recorded->begin(); entry != recorded->end();) {
            if (isContentKey(entry->first) || isSourceKey(entry->first)) {
                (isContentKey(entry->first) ? contents : sources).insert(*entry);
                entry = recorded->erase(entry);
            } else {
                ++entry;
            }
        }
        // Equality covers the set of keys too: one mod file more or fewer leaves a "file.<n>"
        // without a partner and refuses the match.
        if (*recorded != expected)
            return false;
        RecordValues stillFresh;
        const std::int64_t freshSince = now->takenAt - freshFileWindow;
        for (const auto& [key, digest] : contents) {
            // The number can be used on the files as they are now because the equality above has
            // shown that both numberings agree. A key without a number makes stoul throw, which
            // ends in the catch below.
            const std::size_t n = std::stoul(key.substr(std::string(contentPrefix).size()));
            if (n >= now->files.size() || fileDigest(now->files[n]) != digest)
                return false;
            // Looked at after the digest was read. A digest is dropped only when both times lie
            // before the window; a file that can no longer be stamped keeps its digest.
            const std::optional<FileStamp> stamp = fileStamp(now->files[n]);
            if (!stamp || stamp->changed >= freshSince || stamp->modified >= freshSince)
                stillFresh.insert({key, digest});
        }
        // Files no longer fresh are vouched for by their stamps from now on: their contents are
        // not read again at every launch.
        if (stillFresh.size() < contents.size()) {
            expected.insert(stillFresh.begin(), stillFresh.end());
            expected.insert(sources.begin(), sources.end());
            // An exception from this write also ends in the catch, so the answer is then false
            // although everything matched.
            writeRecordFile(lastLaunchPath(report.paths.launcherDir), kind, expected);
        }
        return true;
    } catch (const std::exception&) {
        return false; // a damaged record, or a file that cannot be read: rebuilt
    }
}

void digestFreshFiles(ModStamps& stamps, std::int64_t freshWindow)
{
    for (std::size_t n = 0; n < stamps.files.size(); ++n) {
        const std::optional<FileStamp> stamp = fileStamp(stamps.files[n]);
        // The edge counts as fresh: with takenAt 10'000'000'000 and the default window, a file
        // changed at 8'000'000'000 gets a digest and one at 7'999'999'999 does not. The digests go
        // into contents, not values, because recordLaunch compares values with a new set of stamps
        // that has no digests.
        if (!stamp || stamp->changed >= stamps.takenAt - freshWindow || stamp->modified >= stamps.takenAt - freshWindow)
            stamps.contents[contentPrefix + std::to_string(n)] = fileDigest(stamps.files[n]);
    }
}

void recordLaunch(const GameReport& report, const std::vector<const ModINFO*>& mods, const ModStamps& stamps,
                  const fs::path& archive, const std::vector<std::string>& sources)
{
    // Taken again: a mod file changed while the archive was built may have gone in half old, half new.
    const std::optional<ModStamps> after = takeModStamps(mods);
    if (!after || after->values != stamps.values)
        return;
    const std::optional<std::string> written = archiveText(archive);
    if (!written)
        return;
    RecordValues values = stamps.values;
    values.insert(stamps.contents.begin(), stamps.contents.end());
    addGame(values, report);
    values[archiveKey] = *written;
    // Numbered from 0 without gaps, since slotArchiveSources stops at the first number it does not
    // find.
    for (std::size_t n = 0; n < sources.size(); ++n)
        values[sourcePrefix + std::to_string(n)] = sources[n];
    writeRecordFile(lastLaunchPath(report.paths.launcherDir), kind, values);
}

std::vector<std::string> entrySources(const std::vector<ArchiveEntry>& entries, const ModStamps& stamps)
{
    std::map<fs::path, std::size_t> fileNumber;
    // emplace keeps the first number when the same path occurs twice.
    for (std::size_t n = 0; n < stamps.files.size(); ++n)
        fileNumber.emplace(stamps.files[n], n);
    std::vector<std::string> sources;
    sources.reserve(entries.size());
    for (const ArchiveEntry& entry : entries) {
        if (entry.fromBackup != nullptr) {
            sources.push_back("backup " + std::to_string(entry.fromBackup->offset) + " "
                              + std::to_string(entry.fromBackup->size));
            continue;
        }
        const auto found = fileNumber.find(entry.fromFile);
        if (found == fileNumber.end()) {
            sources.push_back(unknownSource);
            continue;
        }
        const auto digest = stamps.contents.find(contentPrefix + std::to_string(found->second));
        // The digest field is always filled, with "-" for a file that was not fresh, so that the
        // field count stays fixed. The path comes last because it may contain spaces.
        sources.push_back("file " + stamps.stamps[found->second] + " " + (digest == stamps.contents.end() ? "-" : digest->second)
                          + " " + pathText(entry.fromFile));
    }
    return sources;
}

bool sameSource(const std::string& recorded, const std::string& now, const ArchiveEntry& entry)
{
    if (recorded == unknownSource || now == unknownSource)
        return false;
    if (recorded == now)
        return true;
    // "file <size> <modified> <changed> <device> <inode> <digest> <path>": the same but for the
    // digest, which only a file changed a moment before a launch has.
    const auto digestAt = [](const std::string& source) {
        // Gives the position of the sixth space, the one before the digest. In "file 120 5 6 1 9 -
        // C:\m\a b.txt" the spaces found are at 4, 8, 10, 12, 14 and 16, so the digest starts at
        // 17. A "backup 10 20" source runs out of spaces and gives npos.
        std::size_t at = 0;
        for (int field = 0; field < 6 && at != std::string::npos; ++field)
            at = source.find(' ', at + 1);
        return at;
    };
    const std::size_t a = digestAt(recorded);
    const std::size_t b = digestAt(now);
    // Checking the "file " prefix on one side is enough, as the comparison then requires the same
    // beginning of the other.
    if (!recorded.starts_with("file ") || a == std::string::npos || b == std::string::npos
        || recorded.compare(0, a, now, 0, b) != 0)
        return false;
    // From the space after the digest to the end is the path, compared whole, spaces included.
    const std::size_t aEnd = recorded.find(' ', a + 1);
    const std::size_t bEnd = now.find(' ', b + 1);
    if (aEnd == std::string::npos || bEnd == std::string::npos || recorded.compare(aEnd, std::string::npos, now, bEnd) != 0)
        return false;
    const std::string recordedDigest = recorded.substr(a + 1, aEnd - a - 1);
    if (recordedDigest == "-")
        return true; // unchanged since it was written, and not fresh then
    const std::string nowDigest = now.substr(b + 1, bEnd - b - 1);
    try {
        return recordedDigest == (nowDigest != "-" ? nowDigest : fileDigest(entry.fromFile));
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<RecordValues> readLastLaunch(const fs::path& launcherDir)
{
    return readRecordFile(lastLaunchPath(launcherDir), kind);
}

bool slotHoldsRecordedArchive(const RecordValues& record, const fs::path& slot)
{
    const auto archive = record.find(archiveKey);
    // The full text is compared, times and file ID included, so this is stricter than
    // holdsLaunchArchive.
    return archive != record.end() && archiveText(slot) == archive->second;
}

bool holdsLaunchArchive(const RecordValues& record, const fs::path& file, const std::string& backupDigest)
{
    const auto archive = record.find(archiveKey);
    if (archive == record.end())
        return false;
    // An empty backupDigest skips this condition; otherwise a record without the key is refused as
    // well.
    if (!backupDigest.empty()) {
        const auto backup = record.find("backup.sha256");
        if (backup == record.end() || backup->second != backupDigest)
            return false;
    }
    try {
        const std::optional<std::string> now = archiveText(file);
        if (!now)
            return false;
        // "<size> <modified> <changed> <device> <inode> <directory digest>": the first and the last.
        const auto ends = [](const std::string& text) {
            // For "900 5 6 1 9 ab12" this gives "900" and "ab12".
            return std::pair(text.substr(0, text.find(' ')), text.substr(text.rfind(' ') + 1));
        };
        return ends(*now) == ends(archive->second);
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<std::vector<std::string>> slotArchiveSources(const RecordValues& record, const GameReport& report)
{
    RecordValues game;
    addGame(game, report);
    // Only the game's own keys are compared, not the mods', because the sources are wanted
    // precisely when the mods may have changed.
    for (const auto& [key, value] : game) {
        const auto recorded = record.find(key);
        if (recorded == record.end() || recorded->second != value)
            return std::nullopt;
    }
    if (report.state != GameState::Swapped || !slotHoldsRecordedArchive(record, report.slotPaths.sound))
        return std::nullopt;
    std::vector<std::string> sources;
    for (;;) {
        // The size of the list so far is the next number to look for: "source.0", then "source.1",
        // and so on.
        const auto source = record.find(sourcePrefix + std::to_string(sources.size()));
        if (source == record.end())
            break;
        sources.push_back(source->second);
    }
    if (sources.empty())
        return std::nullopt;
    return sources;
}

void forgetLastLaunch(const fs::path& launcherDir)
{
    const fs::path record = lastLaunchPath(launcherDir);
    if (fileExists(record))
        (void)deleteFile(record);
}

} // namespace vk2l
