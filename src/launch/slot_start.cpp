#include "launch/slot_start.h"

#include "launch/launch_fingerprint.h"
#include "platform/errors/launcher_error.h"
#include "pod/pod_format.h"
#include "pod/tpod.h"

namespace vk2l {

SameStart sameStartInSlot(const RecordValues& record, const GameReport& report, const std::vector<ArchiveEntry>& entries,
                          const std::vector<std::string>& sources, std::optional<FileStream>& opened)
{
    const std::optional<std::vector<std::string>> before = slotArchiveSources(record, report);
    if (!before || sources.size() != entries.size())
        return {};
    const std::filesystem::path slot = report.slotPaths.sound;
    SameStart same;
    try {
        TPOD old;
        if (!old.Open(slot) || old.entries.size() != before->size())
            return {};
        std::uint64_t offset = pod::headerSize;
        for (std::size_t n = 0; n < entries.size() && n < old.entries.size(); ++n) {
            const pod_directory2& was = old.entries[n];
            if (was.offset != offset || was.name.text() != entries[n].name.text()
                || !sameSource((*before)[n], sources[n], entries[n]))
                break;
            same.sizes.push_back(was.size);
            offset += was.size;
        }
        if (same.sizes.empty())
            return {};
        opened.emplace(FileStream::openRead(slot)); // the game's own spelling, whatever ours
    } catch (const LauncherError&) {
        return {}; // what cannot be read is written from its sources
    }
    // Opened after the archive was looked at: it must still be that archive (a rename in between
    // would show in its change time).
    if (!slotHoldsRecordedArchive(record, slot)) {
        opened.reset();
        return {};
    }
    same.archive = &*opened;
    same.stillTheSame = [&record, &opened, slot] {
        opened.reset();
        return slotHoldsRecordedArchive(record, slot);
    };
    return same;
}

} // namespace vk2l
