/*
 * Checks what is told about a mod and what its removal deletes, on real folders below a temporary
 * one. Each test writes a mod folder, lets scan turn it into records, and hands a record to
 * modDetails or removeMod. The records are a picture of the moment of the scan, so a test can
 * change the disk afterwards and see how the two differ.
 */
#include "mods/mod_details.h"
#include "mods/mod_removal.h"
#include "mods/mod_scan.h"
#include "platform/errors/launcher_error.h"
#include "support/folder_link.h"
#include "support/scripted_player.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace vk2l {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// The catalogue of a mod folder, read without unpacking the mods' archives.
std::vector<ModINFO> scan(const TempFolder& root)
{
    std::vector<ModINFO> mods;
    std::unique_ptr<TPOD> pod;
    test::ScriptedPlayer player;
    ScanMods({root / "Mods", false, false, {}, nullptr}, mods, pod, player);
    return mods;
}

TEST(ModDetails, FolderReadmeScreenshotFilesAndWaitingArchives)
{
    // Two files count as the mod's, sky.tex with 1000 bytes and c.tex with 234, which gives the
    // 1234 below. The readme, the screenshot and the archive that still waits are reported on
    // their own and are not in that sum.
    TempFolder root;
    root.write("Mods/[VK2L]Blue Skies/readme.txt", "Blue Skies\r\nby Ann\r\n");
    root.write("Mods/[VK2L]Blue Skies/shot.jpg", "jpeg");
    root.write("Mods/[VK2L]Blue Skies/art/sky.tex", std::string(1000, 's'));
    root.write("Mods/[VK2L]Blue Skies/art/clouds/c.tex", std::string(234, 'c'));
    root.write("Mods/[VK2L]Blue Skies/extra.pod", "POD3");
    root.write("Mods/[VK2L]Plain/art/p.tex", "p");

    const std::vector<ModINFO> mods = scan(root);
    ASSERT_EQ(mods.size(), 2u);
    const ModDetails skies = modDetails(mods[0]);
    EXPECT_EQ(skies.name, "Blue Skies");
    EXPECT_EQ(skies.folder, mods[0].Folder);
    // The line ends go, carriage returns included, and the last one does not leave an empty line
    // behind.
    EXPECT_EQ(skies.readme, (std::vector<std::string>{"Blue Skies", "by Ann"}));
    EXPECT_EQ(skies.screenshot, mods[0].Folder / "shot.jpg");
    EXPECT_EQ(skies.fileCount, 2u);
    EXPECT_EQ(skies.totalSize, 1234u);
    EXPECT_EQ(skies.waitingArchives, std::vector<std::string>{"extra.pod"});
    EXPECT_TRUE(skies.unreadable.empty());

    const ModDetails plain = modDetails(mods[1]);
    EXPECT_TRUE(plain.readme.empty());
    EXPECT_FALSE(plain.screenshot);
    EXPECT_EQ(plain.totalSize, 1u);
    EXPECT_TRUE(plain.waitingArchives.empty());

    // A file gone since the scan is named, not counted.
    fs::remove(mods[0].Folder / "art" / "sky.tex");
    // The old record is asked again without a new scan, so it still lists sky.tex. The total falls
    // from 1234 to 234, and the path is reported with the game's backslash.
    const ModDetails later = modDetails(mods[0]);
    EXPECT_EQ(later.totalSize, 234u);
    ASSERT_EQ(later.unreadable.size(), 1u);
    EXPECT_TRUE(later.unreadable[0].starts_with("art\\sky.tex: ")) << later.unreadable[0];
}

// A deletion that walked through the link would empty the folder elsewhere. Only the link itself
// may go, along with the mod's own files, and the other mod stays.
TEST(ModRemoval, RemovesTheModsFolderButNothingALinkInItLeadsTo)
{
    TempFolder root;
    root.write("Mods/[VK2L]Gone/art/a.tex", "a");
    root.write("Mods/[VK2L]Kept/art/k.tex", "k");
    root.write("elsewhere/precious.tex", "precious");
    // Without the link the checks below would pass and prove nothing, so the test is skipped
    // instead.
    if (!test::makeFolderLink(fs::path(root / "elsewhere"), fs::path(root / "Mods/[VK2L]Gone/art/linked")))
        GTEST_SKIP() << "this system cannot make a folder link here";

    const std::vector<ModINFO> mods = scan(root);
    ASSERT_EQ(mods.size(), 2u);
    removeMod(mods[0], /*permanently=*/true); // deleted for good: what the deletion follows is the point
    EXPECT_FALSE(fs::exists(mods[0].Folder));
    EXPECT_TRUE(fs::exists(mods[1].Folder / "art" / "k.tex"));
    EXPECT_EQ(root.read("elsewhere/precious.tex"), "precious");

    // A record without a folder has to raise, so that an empty path is not taken for something to
    // delete.
    ModINFO folderless;
    EXPECT_THROW(removeMod(folderless, /*permanently=*/true), LauncherError);
}

} // namespace
} // namespace vk2l
