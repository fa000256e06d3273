/*
 * Compares an archive with the exact layout in pod_format.h and returns one line of text per
 * deviation, or an empty list. TPOD::Open runs first and settles whether the file is readable at
 * all; the checks after it are stricter and concern files that Open accepts. They follow the
 * file's order: header, contents, directory, name table, end of file. Each position is predicted
 * from the part before it, so the running expected offsets carry from one check to the next.
 */
#include "pod/pod_verifier.h"

#include "pod/byte_window.h"
#include "pod/entry_name.h"
#include "pod/tpod.h"

#include <cstdio>

namespace vk2l {

namespace {

std::string hex(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
    return text;
}

std::string entryLabel(std::size_t index, const pod_directory2& entry)
{
    return "entry " + std::to_string(index) + " \"" + entry.name.text() + "\"";
}

// Checks what is the same in every archive. The directory offset and name-table size depend on the
// contents, so VerifyPod compares those itself. The header must hold all 288 bytes.
void checkHeader(const unsigned char* header, std::vector<std::string>& problems)
{
    const std::string ident(reinterpret_cast<const char*>(header + pod::identAt), pod::ident.size());
    // Open looks only at the fourth byte, so a file beginning with "XYZ3" gets this far and is
    // reported here.
    if (ident != pod::ident)
        problems.push_back("ident is \"" + ident + "\", not \"POD3\"");

    struct FixedWord {
        std::size_t at;
        std::uint32_t value;
    };
    static constexpr FixedWord fixedWords[] = {
        {pod::identCheckAt, pod::identCheckWord}, {pod::word92At, pod::word92}, {pod::word96At, pod::word96},
        {pod::word100At, pod::word100},           {pod::word268At, pod::word268}, {pod::word276At, pod::word276},
        {pod::word280At, pod::word280},           {pod::word284At, pod::word284},
    };
    for (const FixedWord& word : fixedWords) {
        const std::uint32_t found = pod::readWord(header + word.at);
        if (found != word.value)
            problems.push_back("header word at byte " + std::to_string(word.at) + " is " + hex(found) + ", not "
                               + hex(word.value));
    }
    for (std::size_t i = 0; i < pod::zeroWordsCount; ++i) {
        const std::size_t at = pod::zeroWordsAt + 4 * i;
        if (pod::readWord(header + at) != 0) {
            problems.push_back("header word at byte " + std::to_string(at) + " is not zero");
            // One report stands for the whole run, so a damaged area does not produce up to forty
            // lines.
            break;
        }
    }

    // The creator text, then zero bytes up to the end of the field.
    const unsigned char* comment = header + pod::commentAt;
    // Reaches 80 when the text fills the field, and the loop below then has nothing to check. The
    // wording of the text is not compared.
    std::size_t textEnd = 0;
    while (textEnd < pod::commentSize && comment[textEnd] != 0)
        ++textEnd;
    for (std::size_t i = textEnd; i < pod::commentSize; ++i) {
        if (comment[i] != 0) {
            problems.push_back("comment field has a non-zero byte at byte " + std::to_string(pod::commentAt + i)
                               + " after the end of its text");
            break;
        }
    }
}

} // namespace

std::vector<std::string> VerifyPod(const std::filesystem::path& fileName)
{
    TPOD pod;
    // A refusal is the only line returned, as nothing further can be checked. Once Open has
    // succeeded, the directory records and every entry's content are known to lie within the file,
    // which the reads below depend on.
    if (!pod.Open(fileName))
        return {std::string(refusalText(pod.refusal()))};

    std::vector<std::string> problems;
    FileStream& file = *pod.stream;
    const std::uint64_t fileSize = file.size();
    // Open reads the header into a local buffer, so it has to be read again here.
    unsigned char header[pod::headerSize];
    file.seek(0);
    file.readExact(header, sizeof header);
    checkHeader(header, problems);

    if (fileSize >= pod::sizeLimit)
        problems.push_back("the file is " + std::to_string(fileSize) + " bytes; the game reads nothing at or past 2 GiB");

    // The first content follows the header: entries of 100 and 50 bytes belong at 288 and 388, and
    // the directory at 438.
    std::uint64_t expectedOffset = pod::headerSize;
    for (std::size_t i = 0; i < pod.entries.size(); ++i) {
        const pod_directory2& entry = pod.entries[i];
        if (entry.offset != expectedOffset)
            problems.push_back(entryLabel(i, entry) + ": content at byte " + std::to_string(entry.offset) + ", expected "
                               + std::to_string(expectedOffset) + " (right after the one before)");
        // Continues from where the entry really is, not from where it was expected, so one
        // displaced entry does not make all later ones look wrong.
        expectedOffset = std::uint64_t{entry.offset} + entry.size;
    }

    const std::uint64_t directory = pod::readWord(header + pod::directoryOffsetAt);
    if (directory != expectedOffset)
        problems.push_back("directory at byte " + std::to_string(directory) + ", expected " + std::to_string(expectedOffset)
                           + " (right after the contents)");

    const std::uint64_t nameTable = directory + std::uint64_t{pod::recordSize} * pod.entries.size();
    // Separate windows, because the loop alternates between directory and names and a single block
    // could be reloaded at every step. Each load seeks first, so they can share the stream.
    ByteWindow records(file, fileSize);
    ByteWindow names(file, fileSize);
    std::uint64_t expectedNameOffset = 0;
    for (std::size_t i = 0; i < pod.entries.size(); ++i) {
        const pod_directory2& entry = pod.entries[i];
        unsigned char padding[8];
        // Bytes 12 to 19 of the 20-byte record, after the name offset, size and content offset
        // that Open uses.
        records.copy(directory + pod::recordSize * i + 12, padding, sizeof padding);
        if (pod::readWord(padding) != 0 || pod::readWord(padding + 4) != 0)
            problems.push_back(entryLabel(i, entry) + ": the last two words of its directory record are not zero");
        if (entry.name_offset != expectedNameOffset)
            problems.push_back(entryLabel(i, entry) + ": name at " + std::to_string(entry.name_offset)
                               + " in the name table, expected " + std::to_string(expectedNameOffset));
        unsigned char end = 0;
        names.copy(nameTable + entry.name_offset + entry.name.text().size(), &end, 1);
        // Open accepts a name only if a zero byte or a carriage return ends it, so a non-zero end
        // mark means the latter.
        if (end != 0)
            problems.push_back(entryLabel(i, entry) + ": name ends in a carriage return, not a zero byte");
        if (!isExtractableName(entry.name))
            problems.push_back(entryLabel(i, entry) + ": name is empty, absolute, leaves the archive's folder or names a device; it is never unpacked");
        // The extra 1 is the end mark: two names of 5 characters belong at 0 and 6, and the table
        // is then 12 bytes long.
        expectedNameOffset = std::uint64_t{entry.name_offset} + entry.name.text().size() + 1;
    }

    const std::uint64_t expectedSize = nameTable + expectedNameOffset;
    if (fileSize != expectedSize)
        problems.push_back("the file is " + std::to_string(fileSize) + " bytes, expected " + std::to_string(expectedSize)
                           + " (the name table runs to the end of the file)");
    const std::uint32_t nameTableSize = pod::readWord(header + pod::nameTableSizeAt);
    // Open finds the name table from the directory and never reads this field. It has also made
    // sure that nameTable is not past fileSize, so the subtraction cannot wrap.
    if (nameTableSize != fileSize - nameTable)
        problems.push_back("name-table size in the header is " + std::to_string(nameTableSize) + ", expected "
                           + std::to_string(fileSize - nameTable));
    return problems;
}

} // namespace vk2l
