/*
 * Tests the launcher's own backslash paths and the native paths they turn into, where names are
 * looked up without regard to case. The first tests split, join and judge launcher names. The rest
 * write real files and check that resolveCase and the file operations reach an existing entry in
 * its own spelling rather than make a second one beside it; listing() shows which names a folder
 * holds afterwards.
 */
#include "platform/fs/file_ops.h"
#include "platform/fs/file_stream.h"
#include "platform/paths/launcher_path.h"
#include "platform/paths/native_path.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace vk2l {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// directory_iterator promises no order, so the names are sorted, by bytes: capitals come before
// small letters in the expected lists.
std::vector<std::string> listing(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(LauncherPath, JoinsSplitsAndCrossesIntoNativePathsComponentByComponent)
{
    const LauncherPath file = LauncherPath("art") / "textures" / "skin01.tex";
    EXPECT_EQ(file.text(), "art\\textures\\skin01.tex");
    // An empty side adds no separator, so a file in the root has a plain name, and its folder part
    // is the empty path again.
    EXPECT_EQ(LauncherPath() / "top.txt", LauncherPath("top.txt"));
    EXPECT_EQ(file.folderPart(), LauncherPath("art\\textures"));
    EXPECT_EQ(file.fileName(), "skin01.tex");
    EXPECT_EQ(LauncherPath("top.txt").folderPart(), LauncherPath());

    // Empty and "." pieces go; archives from other tools separate with "/" as well.
    EXPECT_EQ(LauncherPath(".\\EN\\\\x/y.txt").components(), (std::vector<std::string_view>{"EN", "x", "y.txt"}));
    EXPECT_EQ(below(fs::path("game"), LauncherPath("system\\morva.ini")), fs::path("game") / "system" / "morva.ini");
    // For an empty path the base must come back unchanged; joining an empty piece with / would
    // give "game/", which is not equal to "game".
    EXPECT_EQ(below(fs::path("game"), LauncherPath()), fs::path("game"));
}

TEST(LauncherPath, OnlyNamesThatSurviveTheTripIntoAnArchiveAreLauncherNames)
{
    // The last name needs its length, 8: a conversion from the plain literal would stop at the
    // zero byte and test just "nul".
    const struct {
        std::string name;
        bool usable;
    } cases[] = {
        {"skin01.tex", true}, {".hidden", true}, {"with blank", true}, {"\xE9t\xE9", true},
        {"", false}, {".", false}, {"..", false},
        {"a\\b.txt", false}, // would split into a folder and a file
        {"a:b", false},      // a drive or a stream where the game reads it
        {"line\r", false}, {"line\nbreak", false}, {std::string("nul\0byte", 8), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isLauncherName(c.name), c.usable) << '"' << c.name << '"';
}

TEST(CaseResolution, FindsEveryExistingComponentInItsOwnSpelling)
{
    TempFolder folder;
    folder.write("Game/LANGUAGE.POD", "lang");
    folder.write("Game/Art/Textures/Skin01.TEX", "skin");
    const fs::path root = folder.path();

    const struct {
        fs::path asked, expected;
    } cases[] = {
        {root / "game" / "language.pod", root / "Game" / "LANGUAGE.POD"},
        {root / "GAME" / "art" / "TEXTURES" / "skin01.tex", root / "Game" / "Art" / "Textures" / "Skin01.TEX"},
        // Components from the first missing one stay as asked.
        {root / "game" / "new" / "Deeper" / "x.tex", root / "Game" / "new" / "Deeper" / "x.tex"},
        {root / "game" / "art" / "new.tex", root / "Game" / "Art" / "new.tex"},
    };
    // fs::path compares spelling, not the file behind it, so a path that would open the right file
    // in the wrong case still fails.
    for (const auto& c : cases)
        EXPECT_EQ(resolveCase(c.asked), c.expected) << c.asked;
}

TEST(CaseResolution, ExactSpellingWinsAndOtherwiseTheFirstInByteOrder)
{
#ifdef _WIN32
    GTEST_SKIP() << "names that differ only in case cannot both exist on this file system";
#else
    TempFolder folder;
    folder.write("readme.TXT", "1");
    folder.write("README.txt", "2");
    folder.write("ReadMe.txt", "3");
    EXPECT_EQ(resolveCase(folder / "ReadMe.txt"), fs::path(folder / "ReadMe.txt"));
    // None of the three is spelled like this, so byte order decides: E comes before e and R before
    // r, which puts "README.txt" first, though it was written second.
    EXPECT_EQ(resolveCase(folder / "readme.txt"), fs::path(folder / "README.txt"));
#endif
}

TEST(CaseResolution, CopyRenameAndFoldersActOnTheExistingSpelling)
{
    TempFolder folder;
    folder.write("Game/LANGUAGE.POD", "language");
    folder.write("Game/W32ENSND.POD", "sound");
    folder.write("backup", "untouched");
    const fs::path game = fs::path(folder.path()) / "game";

    // The copy overwrites "LANGUAGE.POD" and keeps that name; a second file "language.pod" would
    // show up in the listing below.
    ASSERT_TRUE(copyFile(folder / "backup", game / "language.pod"));
    EXPECT_EQ(folder.read("Game/LANGUAGE.POD"), "untouched");
    EXPECT_EQ(listing(folder / "Game"), (std::vector<std::string>{"LANGUAGE.POD", "W32ENSND.POD"}));

    // The target exists in another case, so the rename must fail rather than add a second file.
    const FileOpResult refused = renameFile(game / "w32ensnd.pod", game / "language.pod");
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.message.find("w32ensnd.pod"), std::string::npos) << refused.message;
    // No spelling of the target exists this time, so the rename goes through and the new name is
    // kept as asked.
    ASSERT_TRUE(renameFile(game / "language.pod", game / "lang.pod"));
    EXPECT_EQ(listing(folder / "Game"), (std::vector<std::string>{"W32ENSND.POD", "lang.pod"}));

    ASSERT_TRUE(forceDirectories(game / "NEWPOD" / "art"));
    // Just "deep" is new here: the two folders above it are found in their other spelling.
    ASSERT_TRUE(forceDirectories(game / "newpod" / "ART" / "deep"));
    EXPECT_EQ(listing(folder / "Game/NEWPOD"), std::vector<std::string>{"art"});
    EXPECT_TRUE(directoryExists(game / "newpod" / "art" / "DEEP"));
}

TEST(NativePaths, AFolderNamedWithABackslashIsAnOrdinaryFolder)
{
#ifdef _WIN32
    GTEST_SKIP() << "a backslash separates folders on this system";
#else
    TempFolder folder;
    // On POSIX the backslash is part of the name, so this is one folder and not "dir" inside "my".
    const fs::path odd = fs::path(folder.path()) / "my\\dir";
    folder.write("my\\dir/morva.ini", "x");
    EXPECT_TRUE(directoryExists(odd));
    EXPECT_TRUE(fileExists(odd / "MORVA.INI"));
    EXPECT_FALSE(directoryExists(fs::path(folder.path()) / "my"));
    ASSERT_TRUE(copyFile(odd / "morva.ini", odd / "copy.ini"));
    EXPECT_EQ(listing(odd), (std::vector<std::string>{"copy.ini", "morva.ini"}));
    EXPECT_TRUE(checkWritable(odd));
    EXPECT_EQ(pathText(odd), folder.path() + "/my\\dir"); // shown to the player as it is named
#endif
}

} // namespace
} // namespace vk2l
