/*
 * Carries out the list, unpack, pack and verify commands on top of the POD classes and writes
 * their reports to the streams it is given. An archive is opened through one helper that turns a
 * refusal into an exception, so the code after it can rely on an open archive. Success is returned
 * as 0, while every failure leaves as an exception for the caller to print.
 */
#include "pod_commands.h"

#include "platform/fs/file_ops.h"
#include "platform/paths/native_path.h"
#include "pod/entry_name.h"
#include "pod/pod_builder.h"
#include "pod/pod_verifier.h"
#include "pod/tpod.h"

#include <cinttypes>
#include <cstdio>
#include <ostream>

namespace vk2l::tool {

namespace {

namespace fs = std::filesystem;

// The caller owns the TPOD, so it stays open for reading entries and size after this returns.
void openOrFail(TPOD& pod, const fs::path& archive)
{
    if (!pod.Open(archive))
        throw CommandFailed{pathText(archive) + ": " + std::string(refusalText(pod.refusal()))};
}

} // namespace

int listArchive(const fs::path& archive, std::ostream& out)
{
    TPOD pod;
    openOrFail(pod, archive);
    for (const pod_directory2& entry : pod.entries) {
        // The widest line needs 10 + 1 + 10 + 2 = 23 characters and the closing zero, because a
        // 32-bit number has at most 10 digits; 32 bytes hold it.
        char numbers[32];
        std::snprintf(numbers, sizeof numbers, "%10" PRIu32 " %10" PRIu32 "  ", entry.size, entry.offset);
        out << numbers << entry.name.text() << '\n';
    }
    return 0;
}

int unpackArchive(const fs::path& archive, const fs::path& folder, std::ostream& out, std::ostream& warnings)
{
    TPOD pod;
    openOrFail(pod, archive);
    std::size_t written = 0;
    for (const pod_directory2& entry : pod.entries) {
        // This loop only counts and warns; ExtractAllTo does the writing. The reported count is
        // right only as long as both go by the same rule for names.
        if (isExtractableName(entry.name))
            ++written;
        else
            warnings << "vk2l-pod: skipped entry \"" << entry.name.text() << "\": empty, absolute, outside the folder or a device name\n";
    }
    // Modders expect a nested folder to be made whole, not only its last level.
    forceDirectories(folder).orThrow();
    pod.ExtractAllTo(folder);
    pod.Close();
    out << "unpacked " << written << " of " << pod.entries.size() << " entries into " << pathText(folder) << '\n';
    return 0;
}

int packFolder(const fs::path& folder, const fs::path& archive, std::ostream& out)
{
    BuildPod(folder, archive);
    TPOD pod;
    // Opened again from disk, so the reported count and size are those of the finished file.
    openOrFail(pod, archive);
    out << "packed " << pod.count << " files into " << pathText(archive) << " (" << pod.stream->size() << " bytes)\n";
    return 0;
}

int verifyArchive(const fs::path& archive, std::ostream& out)
{
    const std::vector<std::string> problems = VerifyPod(archive);
    if (problems.empty()) {
        TPOD pod;
        openOrFail(pod, archive);
        out << pathText(archive) << ": sound version-3 archive, " << pod.count << " entries, " << pod.stream->size() << " bytes\n";
        return 0;
    }
    for (const std::string& problem : problems)
        out << pathText(archive) << ": " << problem << '\n';
    // Each problem is already on out; the exception carries one line for the error stream. With
    // three problems it holds the first one and "(and 2 more problems)".
    std::string summary = pathText(archive) + ": " + problems.front();
    if (problems.size() > 1)
        summary += " (and " + std::to_string(problems.size() - 1) + " more problems)";
    throw CommandFailed{summary};
}

} // namespace vk2l::tool
