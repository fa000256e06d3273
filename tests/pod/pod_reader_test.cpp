/*
 * Checks how TPOD reads the directory of a version-3 archive and how it turns down damaged ones.
 * The tests start from one small valid archive, change single bytes or words of it, or cut it
 * short, and then open the result from a temporary folder. Open has three outcomes: true with the
 * entries filled in, false with the cause in refusal(), or a LauncherError when the file cannot be
 * opened at all. After the last two the object must be empty, which expectEmpty checks.
 */
#include "support/archive_bytes.h"
#include "platform/errors/launcher_error.h"
#include "pod/tpod.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace vk2l {
namespace {

namespace fs = std::filesystem;
using test::ArchiveEntry;
using test::archiveBytes;
using test::putWord;
using test::TempFolder;

// Two entries: a.txt at 288 (5 bytes), EN\b.txt at 293 (2 bytes); directory at 295, name
// table at 335, 350 bytes in all.
std::string sampleArchive()
{
    // The patches further down depend on these positions. A directory record takes 20 bytes, (335
    // - 295) / 2, and the name table 15: six for a.txt with its terminator and nine for EN\b.txt.
    return archiveBytes({{"a.txt", "hello"}, {"EN\\b.txt", "xy"}}, "sample");
}

// The state a failed Open must leave: no stream held, and a count that agrees with the empty entry
// list.
void expectEmpty(const TPOD& pod)
{
    EXPECT_FALSE(pod.stream.has_value());
    EXPECT_EQ(pod.count, 0u);
    EXPECT_TRUE(pod.entries.empty());
}

TEST(PodReader, ReadsTheDirectoryOfAVersion3Archive)
{
    TempFolder folder;
    std::string bytes = sampleArchive();
    bytes[0] = 'x'; // only the fourth byte is looked at
    folder.write("sample.pod", bytes);

    TPOD pod;
    ASSERT_TRUE(pod.Open(folder / "sample.pod"));
    EXPECT_EQ(pod.version, 3);
    EXPECT_EQ(pod.count, 2u);
    ASSERT_EQ(pod.entries.size(), 2u);
    // The comment field is kept at its full 80 bytes, 6 of text and 74 of zero padding, so a
    // comparison with plain "sample" would fail.
    EXPECT_EQ(pod.comment, std::string("sample") + std::string(74, '\0'));
    EXPECT_EQ(pod.entries[0].name.text(), "a.txt");
    EXPECT_EQ(pod.entries[0].size, 5u);
    EXPECT_EQ(pod.entries[0].offset, 288u);
    EXPECT_EQ(pod.entries[0].name_offset, 0u);
    EXPECT_EQ(pod.entries[1].name.text(), "EN\\b.txt");
    EXPECT_EQ(pod.entries[1].offset, 293u);
    // Name offsets count from the start of the name table: a.txt and its terminator fill 0 to 5,
    // so the second name begins at 6.
    EXPECT_EQ(pod.entries[1].name_offset, 6u);
    EXPECT_EQ(pod.open_dir, fs::path(folder.path())); // where ExtractAll writes: beside the archive
    EXPECT_TRUE(pod.stream.has_value());
    pod.Close();
    EXPECT_FALSE(pod.stream.has_value());
    EXPECT_EQ(pod.entries.size(), 2u); // the directory stays readable
    pod.Close();                       // and closing twice does nothing
}

// A carriage return ends a name just as a zero byte does, and an archive without entries is valid,
// not damaged.
TEST(PodReader, AcceptsCarriageReturnsAndAnEmptyArchive)
{
    TempFolder folder;
    std::string bytes = sampleArchive();
    // Byte 5 of the table is the terminator of a.txt; the last byte of the file is the terminator
    // of EN\b.txt.
    bytes[test::nameTableAt(bytes) + 5] = '\r';
    bytes.back() = '\r';
    folder.write("cr.pod", bytes);
    folder.write("empty.pod", archiveBytes({}, ""));

    TPOD pod;
    ASSERT_TRUE(pod.Open(folder / "cr.pod"));
    EXPECT_EQ(pod.entries[0].name.text(), "a.txt");
    EXPECT_EQ(pod.entries[1].name.text(), "EN\\b.txt");

    ASSERT_TRUE(pod.Open(folder / "empty.pod"));
    EXPECT_EQ(pod.count, 0u);
    EXPECT_TRUE(pod.entries.empty());
}

// One damaged archive with the outcome expected of it. The bytes come from a function, so each
// archive is built only when its case runs. The version is what TPOD reports after refusing: 0
// when the file is too short to hold one, and 1 for any fourth byte other than 2 or 3.
struct RefusedCase {
    const char* fault;
    std::function<std::string()> bytes;
    PodRefusal refusal;
    std::uint8_t version;
};

// Overwrites one 32-bit word at an absolute position: 88 holds the entry count, 264 the directory
// offset. A count of 3 needs 295 + 60 = 355 bytes of the 350 there are. An offset of 0xFFFFFFEC
// plus two records of 20 bytes is 20 in 32-bit arithmetic, so a check that lets the sum wrap would
// accept it.
std::string patched(std::size_t at, std::uint32_t value)
{
    std::string bytes = sampleArchive();
    putWord(bytes, at, value);
    return bytes;
}

// Overwrites one word inside a directory record. Field 0 is the name offset, 4 the content size
// and 8 the content offset. A name offset of 15 is the first one past the 15-byte name table.
std::string patchedRecord(std::size_t entry, std::size_t field, std::uint32_t value)
{
    std::string bytes = sampleArchive();
    putWord(bytes, test::recordAt(bytes, entry) + field, value);
    return bytes;
}

// Hostile and damaged archives, each named after the fault it stands for. Every one must be
// refused without reading past the end of the file or allocating for counts it cannot hold.
const RefusedCase refusedCases[] = {
    {"seven bytes", [] { return std::string("POD3abc"); }, PodRefusal::TooShort, 0},
    {"empty file", [] { return std::string(); }, PodRefusal::TooShort, 0},
    {"version 1", [] { std::string b = sampleArchive(); b[3] = '1'; return b; }, PodRefusal::Version1, 1},
    {"random bytes, not an archive at all", [] { return std::string("\x8f\x13\xa2\x07 random bytes"); },
     PodRefusal::NotAnArchive, 1},
    {"any other fourth byte", [] { std::string b = sampleArchive(); b[3] = 'x'; return b; }, PodRefusal::Version1, 1},
    {"version 2", [] { std::string b = sampleArchive(); b[3] = '2'; return b; }, PodRefusal::Version2, 2},
    {"eight bytes of version 3", [] { return std::string("xyz3....", 8); }, PodRefusal::HeaderCutShort, 3},
    {"header cut at 287", [] { return sampleArchive().substr(0, 287); }, PodRefusal::HeaderCutShort, 3},
    {"count of 2^32-1", [] { return patched(88, 0xFFFFFFFF); }, PodRefusal::DirectoryCutShort, 3},
    {"count one too many", [] { return patched(88, 3); }, PodRefusal::DirectoryCutShort, 3},
    {"directory past the end", [] { return patched(264, 0xFFFFFFF0); }, PodRefusal::DirectoryCutShort, 3},
    {"directory offset that wraps 32 bits with the count", [] { return patched(264, 0xFFFFFFEC); },
     PodRefusal::DirectoryCutShort, 3},
    {"content offset past the end", [] { return patchedRecord(0, 8, 0xFFFFFF00); }, PodRefusal::ContentCutShort, 3},
    {"content size past the end", [] { return patchedRecord(1, 4, 1000); }, PodRefusal::ContentCutShort, 3},
    {"offset plus size wrapping 32 bits", [] {
         std::string b = patchedRecord(0, 8, 0xFFFFFFFF);
         // With a size of 2 the end of the content is 0xFFFFFFFF + 2, which wraps to 1 in 32 bits
         // and would pass for a position inside the file.
         putWord(b, test::recordAt(b, 0) + 4, 2);
         return b;
     },
     PodRefusal::ContentCutShort, 3},
    {"name offset far past the end", [] { return patchedRecord(1, 0, 0x7FFFFFFF); }, PodRefusal::NameCutShort, 3},
    {"name offset exactly at the end", [] { return patchedRecord(1, 0, 15); }, PodRefusal::NameCutShort, 3},
    {"last name without a terminator", [] { std::string b = sampleArchive(); b.back() = 'x'; return b; },
     PodRefusal::NameCutShort, 3},
    {"many entries sharing one long name", [] {
         // 100 entries all named by the same 1,000-byte name: 100,000 bytes of names from a
         // table of 1,001 bytes.
         std::vector<ArchiveEntry> entries(100, ArchiveEntry{"", ""});
         entries[0].name = std::string(1000, 'n');
         std::string b = archiveBytes(entries, "");
         // Points every record at the start of the table, where the long name lies.
         for (std::size_t i = 0; i < entries.size(); ++i)
             putWord(b, test::recordAt(b, i), 0);
         // Keeps the name and its terminator and drops whatever the 99 empty names added after
         // them.
         return b.substr(0, test::nameTableAt(b) + 1001);
     },
     PodRefusal::NamesTooLong, 3},
};

// Extracting from a refused archive is allowed and does nothing, so a caller that ignores the
// result of Open still writes no files.
TEST(PodReader, RefusesDamagedAndHostileArchivesAndWritesNothing)
{
    for (const RefusedCase& refused : refusedCases) {
        SCOPED_TRACE(refused.fault);
        TempFolder folder;
        folder.write("bad.pod", refused.bytes());

        TPOD pod;
        EXPECT_FALSE(pod.Open(folder / "bad.pod"));
        EXPECT_EQ(pod.refusal(), refused.refusal) << refusalText(pod.refusal());
        EXPECT_EQ(pod.version, refused.version);
        expectEmpty(pod);

        pod.ExtractAll();
        pod.ExtractAllTo(folder / "out"); // created, and left empty
        EXPECT_TRUE(fs::is_empty(folder / "out"));
        pod.Close();
        // The two entries are bad.pod and the empty out folder. ExtractAll would have written
        // beside the archive, so a stray file would raise the number.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
    }
}

// Tries each length from 0 to 349. The object is reused throughout, so state left over from one
// attempt would show in the next, and at the end it must still open the complete file.
TEST(PodReader, RefusesTheArchiveCutShortAtEveryLength)
{
    TempFolder folder;
    const std::string whole = sampleArchive();
    const std::size_t nameTable = test::nameTableAt(whole);
    TPOD pod;
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE("length " + std::to_string(length));
        folder.write("cut.pod", whole.substr(0, length));
        EXPECT_FALSE(pod.Open(folder / "cut.pod"));
        // The limits follow the order of the parts in the file. ContentCutShort cannot occur,
        // because the contents lie before the directory and a cut reaches the directory first.
        // From 335 on the directory is complete, but the last name lacks its terminator up to
        // length 349.
        const PodRefusal expected = length < 8 ? PodRefusal::TooShort
                                  : length < 288 ? PodRefusal::HeaderCutShort
                                  : length < nameTable ? PodRefusal::DirectoryCutShort
                                  : PodRefusal::NameCutShort;
        EXPECT_EQ(pod.refusal(), expected);
        expectEmpty(pod);
    }
    folder.write("cut.pod", whole);
    EXPECT_TRUE(pod.Open(folder / "cut.pod"));
}

// A file that cannot be opened raises an error, unlike a damaged one, for which Open returns
// false.
TEST(PodReader, AFileThatCannotBeOpenedRaisesTheOpenError)
{
    TempFolder folder;
    folder.write("good.pod", sampleArchive());
    TPOD pod;
    ASSERT_TRUE(pod.Open(folder / "good.pod"));
    const std::string missing = folder / "missing.pod";
    try {
        pod.Open(missing);
        FAIL() << "no error raised";
    } catch (const LauncherError& error) {
        test::expectFileError(error.what(), "Cannot open file", missing, "No such file or directory");
    }
    expectEmpty(pod); // the archive held before is released
}

// Both the folder and the file name differ in case from what is on disk, so each component of the
// path has to be matched, not just the last.
TEST(PodReader, FindsTheArchiveWithoutRegardToLetterCase)
{
    TempFolder folder;
    folder.write("Mod/LANGUAGE.Backup", sampleArchive());
    TPOD pod;
    EXPECT_TRUE(pod.Open(fs::path(folder.path()) / "mod" / "language.backup"));
    EXPECT_EQ(pod.count, 2u);
}

} // namespace
} // namespace vk2l
