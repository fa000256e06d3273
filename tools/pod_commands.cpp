#include "pod_commands.h"

#include "platform/file_ops.h"
#include "pod/entry_name.h"
#include "pod/pod_builder.h"
#include "pod/pod_verifier.h"
#include "pod/tpod.h"

#include <cinttypes>
#include <cstdio>
#include <ostream>

namespace vk2l::tool {

namespace {

void openOrFail(TPOD& pod, const std::string& archive)
{
    if (!pod.Open(archive))
        throw CommandFailed{archive + ": " + std::string(refusalText(pod.refusal()))};
}

// BuildPod enters the source folder first, so a relative target must be fixed beforehand.
std::string absolute(const std::string& path)
{
    if (path.starts_with('/') || path.starts_with('\\') || (path.size() > 1 && path[1] == ':'))
        return path;
    return getCurrentDir() + "/" + path;
}

} // namespace

int listArchive(const std::string& archive, std::ostream& out)
{
    TPOD pod;
    openOrFail(pod, archive);
    for (const pod_directory2& entry : pod.entries) {
        char numbers[32];
        std::snprintf(numbers, sizeof numbers, "%10" PRIu32 " %10" PRIu32 "  ", entry.size, entry.offset);
        out << numbers << entry.name << '\n';
    }
    return 0;
}

int unpackArchive(const std::string& archive, const std::string& folder, std::ostream& out, std::ostream& warnings)
{
    TPOD pod;
    openOrFail(pod, archive);
    std::size_t written = 0;
    for (const pod_directory2& entry : pod.entries) {
        if (isExtractableName(entry.name))
            ++written;
        else
            warnings << "vk2l-pod: skipped entry \"" << entry.name << "\": empty, absolute or outside the folder\n";
    }
    // Modders expect a nested folder to be made whole, not only its last level.
    forceDirectories(folder).orThrow();
    pod.ExtractAllTo(folder);
    pod.Close();
    out << "unpacked " << written << " of " << pod.entries.size() << " entries into " << folder << '\n';
    return 0;
}

int packFolder(const std::string& folder, const std::string& archive, std::ostream& out)
{
    const std::string target = absolute(archive);
    BuildPod(folder, target);
    TPOD pod;
    openOrFail(pod, target);
    out << "packed " << pod.count << " files into " << archive << " (" << pod.stream->size() << " bytes)\n";
    return 0;
}

int verifyArchive(const std::string& archive, std::ostream& out)
{
    const std::vector<std::string> problems = VerifyPod(archive);
    if (problems.empty()) {
        TPOD pod;
        openOrFail(pod, archive);
        out << archive << ": sound version-3 archive, " << pod.count << " entries, " << pod.stream->size() << " bytes\n";
        return 0;
    }
    for (const std::string& problem : problems)
        out << archive << ": " << problem << '\n';
    std::string summary = archive + ": " + problems.front();
    if (problems.size() > 1)
        summary += " (and " + std::to_string(problems.size() - 1) + " more problems)";
    throw CommandFailed{summary};
}

} // namespace vk2l::tool
