/*
 * Checks that paths written in the Windows manner, with backslashes and any letter case, reach the
 * files that exist on a case-sensitive file system. nativePath() only changes separators, while
 * toFileSystemPath() also looks at the disk and takes over the spelling found there. The later
 * tests go through the file operations, where a mistake would leave two entries that differ only
 * in case. listing() shows exactly which spellings are on disk.
 */
#include "platform/case_resolver.h"
#include "platform/file_ops.h"
#include "platform/file_stream.h"
#include "platform/native_path.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vk2l {
namespace {

using test::TempFolder;

std::vector<std::string> listing(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Folders are read in no fixed order, so the names are sorted to be comparable.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(NativePath, BackslashesBecomeSeparatorsAndRunsCollapse)
{
    EXPECT_EQ(nativePath("/games/vk2\\language.pod"), "/games/vk2/language.pod");
    EXPECT_EQ(nativePath(".\\newpod"), "./newpod");
    EXPECT_EQ(nativePath("/mods\\\\Foo"), "/mods/Foo"); // a mod folder at a drive root has "\\"
    EXPECT_EQ(nativePath("art\\textures\\skin01.tex"), "art/textures/skin01.tex");
}

TEST(CaseResolution, FindsEveryExistingComponentInItsOwnSpelling)
{
    TempFolder folder;
    folder.write("Game/LANGUAGE.POD", "lang");
    folder.write("Game/Art/Textures/Skin01.TEX", "skin");

    // Each existing component is replaced by its spelling on disk, and the first one missing ends
    // the search, since nothing below it can exist.
    struct Case {
        std::string asked, expected;
    } cases[] = {
        {folder.path() + "\\game\\language.pod", folder / "Game/LANGUAGE.POD"},
        {folder.path() + "/GAME/art/TEXTURES/skin01.tex", folder / "Game/Art/Textures/Skin01.TEX"},
        // Components from the first missing one stay as asked.
        {folder.path() + "/game/new/Deeper/x.tex", folder / "Game/new/Deeper/x.tex"},
        {folder.path() + "/game/art/new.tex", folder / "Game/Art/new.tex"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toFileSystemPath(c.asked), c.expected) << c.asked;
}

TEST(CaseResolution, ExactSpellingWinsAndOtherwiseTheFirstInByteOrder)
{
    TempFolder folder;
    folder.write("readme.TXT", "1");
    folder.write("README.txt", "2");
    folder.write("ReadMe.txt", "3");
    EXPECT_EQ(toFileSystemPath(folder / "ReadMe.txt"), folder / "ReadMe.txt");
    // No file has exactly this spelling, so the first match in byte order is used: "README.txt"
    // comes before "ReadMe.txt" because "A" sorts before "a". The choice does not depend on the
    // order the system lists them in.
    EXPECT_EQ(toFileSystemPath(folder / "readme.txt"), folder / "README.txt");
}

TEST(CaseResolution, RelativePathsResolveInTheCurrentFolder)
{
    TempFolder folder;
    folder.makeFolder("NewPod/EN");
    // Made before the folder is changed; the current folder belongs to the whole process, so other
    // tests would see the change.
    test::CurrentFolderGuard guard;
    std::filesystem::current_path(folder.path());
    // The leading "./" is kept: a relative path stays relative.
    EXPECT_EQ(toFileSystemPath(".\\newpod\\en\\x.tex"), "./NewPod/EN/x.tex");
    EXPECT_EQ(toFileSystemPath("newpod"), "NewPod");
}

TEST(CaseResolution, CreatingReplacesTheFileThatExistsInAnotherCase)
{
    TempFolder folder;
    folder.write("ART/x.tex", "old contents, longer than the new");

    // The old contents are longer, so any left over would show that the file was not cut to the
    // new length.
    FileStream::create(folder.path() + "\\art\\X.TEX").write("new", 3);

    EXPECT_EQ(listing(folder.path()), std::vector<std::string>{"ART"});
    EXPECT_EQ(listing(folder / "ART"), std::vector<std::string>{"x.tex"});
    EXPECT_EQ(folder.read("ART/x.tex"), "new");
}

TEST(CaseResolution, CopyRenameAndFoldersActOnTheExistingSpelling)
{
    TempFolder folder;
    folder.write("Game/LANGUAGE.POD", "language");
    folder.write("Game/W32ENSND.POD", "sound");
    folder.write("backup", "untouched");
    const std::string game = folder.path() + "\\game";

    ASSERT_TRUE(copyFile(folder.path() + "\\backup", game + "\\language.pod"));
    EXPECT_EQ(folder.read("Game/LANGUAGE.POD"), "untouched");

    // The target exists in another case, so the rename must fail rather than add a second file.
    const FileOpResult refused = renameFile(game + "\\w32ensnd.pod", game + "\\language.pod");
    EXPECT_FALSE(refused);
    // The message names the path as it was asked for, not as it is spelled on disk.
    EXPECT_NE(refused.message.find("w32ensnd.pod"), std::string::npos) << refused.message;
    ASSERT_TRUE(renameFile(game + "\\language.pod", game + "\\lang.pod"));
    EXPECT_EQ(listing(folder / "Game"), (std::vector<std::string>{"W32ENSND.POD", "lang.pod"}));

    ASSERT_TRUE(forceDirectories(game + "\\NEWPOD\\art"));
    // The second call finds NEWPOD/art in another case and adds only "deep" inside it.
    ASSERT_TRUE(forceDirectories(game + "\\newpod\\ART\\deep"));
    EXPECT_EQ(listing(folder / "Game/NEWPOD"), std::vector<std::string>{"art"});
    EXPECT_TRUE(directoryExists(game + "\\newpod\\art\\DEEP"));
}

TEST(CaseResolution, CachingResolverSeesWhatItWasToldWasCreated)
{
    TempFolder folder;
    folder.write("Out/Existing.tex", "x");
    CaseResolver resolver(true);
    EXPECT_EQ(resolver.resolve(folder / "out/existing.TEX"), folder / "Out/Existing.tex");

    const std::string created = resolver.resolve(folder / "out/New.tex");
    EXPECT_EQ(created, folder / "Out/New.tex");
    test::writeFile(created, "n");
    // The file was written without the resolver, so it has to be told; what it remembers of the
    // folder may be older than the file.
    resolver.noteCreated(created);
    EXPECT_EQ(resolver.resolve(folder / "OUT/NEW.TEX"), folder / "Out/New.tex");
}

} // namespace
} // namespace vk2l
