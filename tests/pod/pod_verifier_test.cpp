/*
 * Runs VerifyPod on archives built in memory and written to a temporary folder: a sound archive
 * must give an empty list of problems, and a damaged copy must give exactly the lines for the
 * rules it breaks. The damage table starts from the bytes of soundArchive, and its expected texts
 * hold absolute positions, so they depend on the names and contents chosen there.
 */
#include "support/archive_bytes.h"
#include "pod/pod_verifier.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <functional>

namespace vk2l {
namespace {

using test::archiveBytes;
using test::putWord;
using test::TempFolder;

// The contents take 5, 2 and 1 bytes from byte 288 on, so the directory starts at 296. Its three
// records of 20 bytes end at 356, and the names with their zero bytes take 6 + 9 + 6 = 21, which
// makes 377 bytes in all.
std::string soundArchive()
{
    return archiveBytes({{"a.txt", "hello"}, {"EN\\b.txt", "xy"}, {"c.txt", "c"}}, test::launcherComment);
}

TEST(PodVerifier, ASoundArchiveHasNoProblems)
{
    TempFolder folder;
    folder.write("sound.pod", soundArchive());
    folder.write("empty.pod", archiveBytes({}, test::launcherComment));
    EXPECT_TRUE(VerifyPod(folder / "sound.pod").empty());
    EXPECT_TRUE(VerifyPod(folder / "empty.pod").empty());
}

TEST(PodVerifier, NamesEachBrokenRule)
{
    const struct {
        const char* damage;
        std::function<void(std::string&)> apply;
        const char* problem; // the one line expected
    } cases[] = {
        {"ident", [](std::string& b) { b[0] = 'X'; }, "ident is \"XOD3\", not \"POD3\""},
        {"word at 4", [](std::string& b) { putWord(b, 4, 1); }, "header word at byte 4 is 0x00000001, not 0x4EDE8E84"},
        {"word at 92", [](std::string& b) { putWord(b, 92, 5); }, "header word at byte 92 is 0x00000005, not 0x00000004"},
        {"word at 284", [](std::string& b) { putWord(b, 284, 0); }, "header word at byte 284 is 0x00000000, not 0xDBB72856"},
        {"zero words", [](std::string& b) { b[200] = 1; }, "header word at byte 200 is not zero"},
        {"comment", [](std::string& b) { b[80] = 'x'; }, "comment field has a non-zero byte at byte 80 after the end of its text"},
        {"content order", [](std::string& b) {
             // Entry 0 now claims 3 bytes instead of 5, so entry 1 is expected at 288 + 3 = 291
             // but stays at 293. Entry 2 still follows entry 1 and adds no second line.
             putWord(b, test::recordAt(b, 0) + 4, 3);
         },
         "entry 1 \"EN\\b.txt\": content at byte 293, expected 291 (right after the one before)"},
        {"record padding", [](std::string& b) { putWord(b, test::recordAt(b, 2) + 16, 7); },
         "entry 2 \"c.txt\": the last two words of its directory record are not zero"},
        {"name offset", [](std::string& b) { putWord(b, test::recordAt(b, 1), 7); },
         "entry 1 \"N\\b.txt\": name at 7 in the name table, expected 6"},
        {"carriage return", [](std::string& b) { b[test::nameTableAt(b) + 5] = '\r'; },
         "entry 0 \"a.txt\": name ends in a carriage return, not a zero byte"},
        {"unsafe name", [](std::string& b) { b.replace(test::nameTableAt(b), 5, "..\\ab"); },
         "entry 0 \"..\\ab\": name is empty, absolute, leaves the archive's folder or names a device; it is never unpacked"},
        {"name-table size", [](std::string& b) { putWord(b, 272, 99); },
         "name-table size in the header is 99, expected 21"},
        {"refused archive", [](std::string& b) { b.resize(300); },
         "cut short: the directory runs past the end of the file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        TempFolder folder;
        std::string bytes = soundArchive();
        c.apply(bytes);
        folder.write("damaged.pod", bytes);
        // Comparing the whole list also catches damage that sets off a second complaint.
        EXPECT_EQ(VerifyPod(folder / "damaged.pod"), std::vector<std::string>{c.problem});
    }
}

// The expected table size is measured from the directory's end to the end of the file, 378 - 356 =
// 22, while the header still says 21.
TEST(PodVerifier, BytesAfterTheNameTableBreakTwoRules)
{
    TempFolder folder;
    folder.write("long.pod", soundArchive() + "x");
    EXPECT_EQ(VerifyPod(folder / "long.pod"),
              (std::vector<std::string>{"the file is 378 bytes, expected 377 (the name table runs to the end of the file)",
                                        "name-table size in the header is 21, expected 22"}));
}

} // namespace
} // namespace vk2l
