/*
 * Checks what the POD reader made of an archive against the raw bytes of the same file, so that
 * the expected result comes from a second, simpler decoding and not from the reader itself.
 * openChecked opens the archive and passes it to the accepted or the refused check; on request it
 * also compares a second open and the verifier's findings. checkLanding and landingKey work on
 * entry names alone and need no open archive. A broken promise is reported through FUZZ_REQUIRE
 * with a text that names the rule.
 */
#include "pod_properties.h"

#include "fuzz_support.h"
#include "platform/text/ascii_case.h"
#include "pod/entry_name.h"
#include "pod/pod_verifier.h"

#include <algorithm>
#include <cstdint>

namespace vk2l::fuzz {

namespace fs = std::filesystem;

namespace {

// Puts four bytes together with the lowest first, so 10 27 00 00 reads as 0x2710, which is 10000.
// There is no range check here: the caller must know that at + 3 lies inside bytes.
std::uint32_t wordAt(std::string_view bytes, std::uint64_t at)
{
    // The step through unsigned char keeps a byte of 0x80 or more from being sign-extended into
    // the higher bits.
    const auto byte = [&](std::uint64_t i) { return std::uint32_t{static_cast<unsigned char>(bytes[at + i])}; };
    return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

// The entry counts are compared before the loop, which indexes both lists with one i.
bool sameDirectory(const TPOD& a, const TPOD& b)
{
    if (a.count != b.count || a.version != b.version || a.comment != b.comment || a.refusal() != b.refusal()
        || a.entries.size() != b.entries.size())
        return false;
    for (std::size_t i = 0; i < a.entries.size(); ++i) {
        const pod_directory2& x = a.entries[i];
        const pod_directory2& y = b.entries[i];
        if (x.name_offset != y.name_offset || x.size != y.size || x.offset != y.offset || x.name != y.name)
            return false;
    }
    return true;
}

void checkRefused(const TPOD& pod, std::string_view bytes)
{
    FUZZ_REQUIRE(!pod.stream && pod.count == 0 && pod.entries.empty(), "a refused archive leaves nothing behind");
    FUZZ_REQUIRE(pod.refusal() != PodRefusal::None, "a refused archive says why");
    // The length is tested first because the later branches read bytes[3]. A file with '3' there
    // may be refused for other reasons, so only the general checks above apply to it.
    if (bytes.size() < 8)
        FUZZ_REQUIRE(pod.refusal() == PodRefusal::TooShort, std::string(refusalText(pod.refusal())));
    else if (bytes[3] == '2')
        FUZZ_REQUIRE(pod.refusal() == PodRefusal::Version2, std::string(refusalText(pod.refusal())));
    else if (bytes[3] != '3')
        // The game reads any other file as version 1; the modder is told whether it is a POD at all.
        FUZZ_REQUIRE(pod.refusal() == (bytes.starts_with("POD") ? PodRefusal::Version1 : PodRefusal::NotAnArchive),
                     std::string(refusalText(pod.refusal())));
}

void checkAccepted(const TPOD& pod, std::string_view bytes)
{
    FUZZ_REQUIRE(pod.stream && pod.version == 3, "an accepted archive is held open as version 3");
    // The size test comes before wordAt reads the count and the directory offset out of the
    // header.
    FUZZ_REQUIRE(bytes.size() >= pod::headerSize && bytes[3] == '3', "only a whole version-3 header is accepted");
    FUZZ_REQUIRE(pod.count == pod.entries.size() && pod.count == wordAt(bytes, pod::countAt), "the count is the header's");
    FUZZ_REQUIRE(pod.comment == bytes.substr(pod::commentAt, pod::commentSize), "the comment is the header's 80 bytes");

    // Offsets are held in 64 bits, so that sums of 32-bit words from a hostile header cannot wrap
    // round to a small, valid-looking place.
    const std::uint64_t directory = wordAt(bytes, pod::directoryOffsetAt);
    const std::uint64_t nameTable = directory + pod::recordSize * std::uint64_t{pod.count};
    for (std::size_t i = 0; i < pod.entries.size(); ++i) {
        const pod_directory2& entry = pod.entries[i];
        const std::uint64_t record = directory + pod::recordSize * i;
        const auto label = [i] { return "entry " + std::to_string(i); };
        // Must precede the next check, whose wordAt calls read up to twelve bytes into the record.
        FUZZ_REQUIRE(record + pod::recordSize <= bytes.size(), label() + ": its record lies inside the file");
        FUZZ_REQUIRE(entry.name_offset == wordAt(bytes, record) && entry.size == wordAt(bytes, record + 4)
                         && entry.offset == wordAt(bytes, record + 8),
                     label() + ": the words of its record");
        // Widened before the addition: offset 0xFFFFFFFF with size 2 would wrap to 1 in 32 bits
        // and pass. An empty entry may start exactly at the end of the file.
        FUZZ_REQUIRE(std::uint64_t{entry.offset} + entry.size <= bytes.size(), label() + ": its content lies inside the file");
        const std::uint64_t nameAt = nameTable + entry.name_offset;
        FUZZ_REQUIRE(nameAt < bytes.size(), label() + ": its name starts inside the file");
        // The explicit length 2 is needed because the set begins with a zero byte, at which a
        // plain literal would end.
        const std::size_t nameEnd = bytes.find_first_of(std::string_view("\0\r", 2), static_cast<std::size_t>(nameAt));
        FUZZ_REQUIRE(nameEnd != std::string_view::npos, label() + ": its name ends inside the file");
        FUZZ_REQUIRE(entry.name.text() == bytes.substr(static_cast<std::size_t>(nameAt), nameEnd - static_cast<std::size_t>(nameAt)),
                     label() + ": its name is the bytes up to the first zero or carriage return");
    }
}

// The verifier gives a refused archive the reader's reason alone, and finds a sound archive only
// where every name will be unpacked.
void checkVerifier(const TPOD& pod, const fs::path& archive)
{
    const std::vector<std::string> problems = VerifyPod(archive);
    if (pod.refusal() != PodRefusal::None) {
        FUZZ_REQUIRE(problems.size() == 1 && problems.front() == refusalText(pod.refusal()),
                     "the verifier gives the reader's refusal, not " + std::to_string(problems.size()) + " lines");
    } else if (problems.empty()) {
        // Checked in one direction only: when the verifier does report problems in an accepted
        // archive, their content is not examined.
        for (const pod_directory2& entry : pod.entries)
            FUZZ_REQUIRE(isExtractableName(entry.name), "a sound archive holds no name that is never unpacked: " + entry.name.text());
    }
}

} // namespace

// On acceptance pod stays open, so the caller can go on to read entries through its stream.
void openChecked(TPOD& pod, const fs::path& archive, std::string_view bytes, Depth depth)
{
    const bool accepted = pod.Open(archive);
    if (depth == Depth::Thoroughly) {
        // A separate object, opened while pod still holds its own result, so neither open can
        // reuse the other's state.
        TPOD again;
        const bool acceptedAgain = again.Open(archive);
        FUZZ_REQUIRE(accepted == acceptedAgain && sameDirectory(pod, again), "a second open reads the same directory");
    }
    if (accepted)
        checkAccepted(pod, bytes);
    else
        checkRefused(pod, bytes);
    if (depth == Depth::Thoroughly)
        checkVerifier(pod, archive);
}

// Decides from the raw text whether the name climbs out, without using components(), and then
// holds isExtractableName to that answer.
void checkLanding(const LauncherPath& name)
{
    const std::string& text = name.text();
    bool climbsOut = text.starts_with('\\') || text.starts_with('/') || text.find(':') != std::string::npos;
    // Walks the parts between separators of either kind. For "a\..\b" it compares "a", then finds
    // ".." at 2 to 4 and stops. Without a further separator end is the text's size, so start
    // passes it and the loop ends.
    for (std::size_t start = 0; start <= text.size() && !climbsOut;) {
        const std::size_t end = std::min(text.find_first_of("\\/", start), text.size());
        climbsOut = text.compare(start, end - start, "..") == 0;
        start = end + 1;
    }
    const bool extractable = isExtractableName(name);
    // Only this direction is required: a name may be refused for other reasons without climbing
    // out.
    FUZZ_REQUIRE(!(climbsOut && extractable), "a name that leaves the folder is never unpacked: " + text);
    if (!extractable)
        return;

    // The extraction makes each component one folder level below its folder, by name: so each must
    // be a plain name of this file system, never a step up or a path of its own.
    const std::vector<std::string_view> parts = name.components();
    FUZZ_REQUIRE(!parts.empty(), "an extractable name is a file inside the folder: " + text);
    for (const std::string_view part : parts)
        FUZZ_REQUIRE(!part.empty() && part != "." && part != ".." && part.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos,
                     "each component of an extractable name is one plain name: " + text);
}

// The slash after each component keeps the boundaries apart: "ab", "c" gives "AB/C/" while "a",
// "bc" gives "A/BC/". A name without components gives an empty key.
std::string landingKey(const LauncherPath& name)
{
    std::string key;
    for (const std::string_view part : name.components()) {
        key += asciiUpper(part);
        key += '/';
    }
    return key;
}

} // namespace vk2l::fuzz
