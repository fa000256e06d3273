/*
 * Checks which names a wildcard pattern accepts, and what a folder search returns for a pattern
 * and an attribute mask. The wildcard half runs a table of name and pattern pairs through one
 * parameterised test. For the search half, FolderSearchTest plants a small folder before each of
 * its tests, and names() gathers the found names in the search's own order. Order therefore counts
 * in the expected lists, and a change to the planted entries can change several of them.
 */
#include "platform/text/ascii_case.h"
#include "platform/fs/file_search.h"
#include "platform/text/wildcard.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#endif

namespace vk2l {
namespace {

using test::TempFolder;

struct WildcardCase {
    const char* name;
    const char* pattern;
    bool matches;
};

// GoogleTest prints a failing parameter through this operator. It must stay in the namespace of
// WildcardCase, or argument-dependent lookup will not find it.
std::ostream& operator<<(std::ostream& out, const WildcardCase& c)
{
    return out << '"' << c.name << "\" against \"" << c.pattern << '"';
}

class WildcardTest : public testing::TestWithParam<WildcardCase> {};

TEST_P(WildcardTest, MatchesLikeWindows)
{
    const WildcardCase& c = GetParam();
    EXPECT_EQ(matchesWildcard(c.name, c.pattern), c.matches) << '"' << c.name << "\" against \"" << c.pattern << '"';
}

// In "abcbd" against "a*bd" the first b is followed by c, so the star has to grow from nothing to
// "bc" before the rest fits. The two escapes in the last case end before the r, which is no hex
// digit, and leave single bytes above 127.
INSTANTIATE_TEST_SUITE_P(Cases, WildcardTest,
    testing::Values(
        WildcardCase{"W32ENsnd.pod", "w32??snd.pod", true},   // ? is one character, case ignored
        WildcardCase{"w32ensnd.POD", "W32??SND.pod", true},
        WildcardCase{"w32esnd.pod", "w32??snd.pod", false},   // ? is exactly one, not zero
        WildcardCase{"w32engsnd.pod", "w32??snd.pod", false},
        WildcardCase{"README", "*.*", true},                  // *.* takes names without a dot
        WildcardCase{"a.b.c", "*.*", true},
        WildcardCase{"[vk2l]Foo", "[VK2L]*", true},           // brackets stand for themselves
        WildcardCase{"[VK2L]", "[VK2L]*", true},
        WildcardCase{"VK2LFoo", "[VK2L]*", false},
        WildcardCase{"Foo[VK2L]", "[VK2L]*", false},
        WildcardCase{"readme.txt", "readme*.txt", true},
        WildcardCase{"ReadMe-First.TXT", "readme*.txt", true},
        WildcardCase{"readme.txt.bak", "readme*.txt", false},
        WildcardCase{"shot.jpg", "*.jpg", true},
        WildcardCase{"shot.jpeg", "*.jpg", false},
        WildcardCase{".jpg", "*.jpg", true},
        WildcardCase{"aXbXc", "a*b*c", true},                 // needs backtracking
        WildcardCase{"abcbd", "a*bd", true},
        WildcardCase{"abcbe", "a*bd", false},
        WildcardCase{"", "*", true},
        WildcardCase{"world", "WORLD", true},
        WildcardCase{"\xC4rger", "\xE4rger", false}           // only ASCII letters have a case
    ));

std::vector<std::string> names(const std::filesystem::path& pattern, std::uint32_t mask)
{
    std::vector<std::string> found;
    // The constructor already stands on the first match, so found() is asked before next() is
    // called, and a search without matches gives an empty list.
    for (FileSearch search(pattern, mask); search.found(); search.next())
        found.push_back(search.rec().Name);
    return found;
}

class FolderSearchTest : public testing::Test {
protected:
    // The mixed case tells two orders apart: by bytes "Sub" would come before "b.txt", while
    // without regard to case it comes last.
    void SetUp() override
    {
        folder.write("b.txt", "bb");
        folder.write("A.txt", "a");
        folder.write("c.TXT", "");
        folder.write(".hidden.txt", "h");
        folder.makeFolder("Sub");
        folder.makeFolder(".git");
        const std::string readOnly = folder.write("locked.txt", "r");
        // perm_options::remove takes away just the write bits. Without it the call would replace
        // the permissions with the write bits alone.
        std::filesystem::permissions(readOnly, std::filesystem::perms::owner_write | std::filesystem::perms::group_write
                                                   | std::filesystem::perms::others_write,
                                     std::filesystem::perm_options::remove);
#ifdef _WIN32
        // Hidden is an attribute here (Wine gives it to dot names itself, Windows does not).
        for (const char* hidden : {".hidden.txt", ".git"}) {
            const std::wstring path = std::filesystem::path(folder / hidden).wstring();
            // SetFileAttributesW replaces the whole set, so the present attributes are read first
            // and the hidden bit is added to them.
            SetFileAttributesW(path.c_str(), GetFileAttributesW(path.c_str()) | FILE_ATTRIBUTE_HIDDEN);
        }
#else
        std::filesystem::create_symlink(folder / "Sub", folder / "link-to-sub");
        std::filesystem::create_symlink(folder / "A.txt", folder / "link-to-a");
#endif
    }

    // The links' names where links can be made: a link has its target's type.
#ifdef _WIN32
    static std::vector<std::string> withLinks(std::vector<std::string> names, const std::vector<std::string>&) { return names; }
#else
    // Sorting again puts the links where the search lists them: "link-to-a" falls between "c.TXT"
    // and "locked.txt".
    static std::vector<std::string> withLinks(std::vector<std::string> names, const std::vector<std::string>& links)
    {
        names.insert(names.end(), links.begin(), links.end());
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return lessIgnoringCase(a, b); });
        return names;
    }
#endif
    TempFolder folder;
};

// A plain file comes back under all four masks, read-only "locked.txt" included. A hidden entry or
// a folder needs its bit in the mask: ".git" is both, so 16 alone does not bring it back. 47 is 32
// + 8 + 4 + 2 + 1, which leaves out the 16 for folders. The links miss the last list because their
// names do not end in .txt.
TEST_F(FolderSearchTest, MasksDecideWhichSpecialEntriesComeBack)
{
    const std::filesystem::path all = std::filesystem::path(folder.path()) / "*.*";
    // Case-insensitive name order, as NTFS lists a folder.
    EXPECT_EQ(names(all, faAnyFile), withLinks({".git", ".hidden.txt", "A.txt", "b.txt", "c.TXT", "locked.txt", "Sub"},
                                               {"link-to-a", "link-to-sub"}));
    // Mask 16: folders and plain files, nothing hidden.
    EXPECT_EQ(names(all, faDirectory),
              withLinks({"A.txt", "b.txt", "c.TXT", "locked.txt", "Sub"}, {"link-to-a", "link-to-sub"}));
    // Mask 47: every file, hidden ones too, but no folder (a link has its target's type).
    EXPECT_EQ(names(all, 47), withLinks({".hidden.txt", "A.txt", "b.txt", "c.TXT", "locked.txt"}, {"link-to-a"}));
    // Mask 0: plain files only.
    EXPECT_EQ(names(std::filesystem::path(folder.path()) / "*.txt", 0), (std::vector<std::string>{"A.txt", "b.txt", "c.TXT", "locked.txt"}));
}

TEST_F(FolderSearchTest, ReportsAttributesAndSizes)
{
    FileSearch locked(std::filesystem::path(folder.path()) / "LOCKED.TXT", faAnyFile);
    ASSERT_TRUE(locked.found());
    EXPECT_EQ(locked.rec().Name, "locked.txt");
    // Other bits may be set as well, so just the read-only bit is compared; for ".git" below the
    // whole value has to match.
    EXPECT_EQ(locked.rec().Attr & faReadOnly, faReadOnly);
    EXPECT_EQ(locked.rec().Size, 1u);

    FileSearch hidden(std::filesystem::path(folder.path()) / ".git", faAnyFile);
    ASSERT_TRUE(hidden.found());
    EXPECT_EQ(hidden.rec().Attr, faHidden | faDirectory);
    EXPECT_EQ(FileSearch(std::filesystem::path(folder.path()) / "b.txt", faAnyFile).rec().Size, 2u);
}

TEST_F(FolderSearchTest, FindNextKeepsTheLastEntryWhenNothingMoreMatches)
{
    FileSearch search(std::filesystem::path(folder.path()) / "a.*", faAnyFile);
    ASSERT_TRUE(search.found());
    EXPECT_FALSE(search.next());
    EXPECT_FALSE(search.found());
    EXPECT_EQ(search.rec().Name, "A.txt");
}

TEST_F(FolderSearchTest, FolderOfThePatternIsMatchedWithoutRegardToCase)
{
    folder.write("Sub/Inner.pod", "x");
    EXPECT_EQ(names(std::filesystem::path(folder.path()) / "SUB" / "*.POD", 47), std::vector<std::string>{"Inner.pod"});
}

// A pattern without wildcards has to fit the whole name, so "link-to-sub" stays out where it
// exists.
TEST_F(FolderSearchTest, ANameWithoutWildcardsFindsItInAnyCase)
{
    // The skin-mod questions look for one folder of a mod this way.
    EXPECT_EQ(names(std::filesystem::path(folder.path()) / "sub", faDirectory), std::vector<std::string>{"Sub"});
    EXPECT_TRUE(names(std::filesystem::path(folder.path()) / "sub", 0).empty()); // a folder needs the mask
}

TEST(FolderSearch, FolderThatCannotBeListedFindsNothing)
{
    TempFolder folder;
    EXPECT_TRUE(names(std::filesystem::path(folder.path()) / "missing" / "*.*", faAnyFile).empty());
    // A plain file in the folder's place gives the same empty result as a missing folder, with no
    // exception.
    folder.write("plain", "x");
    EXPECT_TRUE(names(std::filesystem::path(folder.path()) / "plain" / "*.*", faAnyFile).empty());
}

} // namespace
} // namespace vk2l
