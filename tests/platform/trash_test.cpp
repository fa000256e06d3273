// The freedesktop.org trash as file managers read it: the item moved whole into Trash/files, its
// record in Trash/info naming where it came from, names that clash numbered, and a trash whose
// folders were replaced by links refused rather than followed.
#include "platform/errors/launcher_error.h"
#include "platform/fs/trash.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vk2l {
namespace {

namespace fs = std::filesystem;
using test::ScopedEnvironment;
using test::TempFolder;

TEST(Trash, TheItemGoesWholeWithTheRecordFileManagersRestoreItBy)
{
    TempFolder root;
    const ScopedEnvironment data("XDG_DATA_HOME", root / "share"); // not there yet, as on a new account
    root.write("Mods/[VK2L]Caf\xC3\xA9 Sky/art/sky.tex", "sky");
    moveToTrash(root / "Mods/[VK2L]Caf\xC3\xA9 Sky");
    EXPECT_FALSE(fs::exists(root / "Mods/[VK2L]Caf\xC3\xA9 Sky"));
    EXPECT_EQ(root.read("share/Trash/files/[VK2L]Caf\xC3\xA9 Sky/art/sky.tex"), "sky");
    const std::string record = root.read("share/Trash/info/[VK2L]Caf\xC3\xA9 Sky.trashinfo");
    EXPECT_TRUE(record.starts_with("[Trash Info]\nPath=" + (root / "Mods") + "/%5BVK2L%5DCaf%C3%A9%20Sky\nDeletionDate="))
        << record;
    EXPECT_EQ(record.size(), record.find("DeletionDate=") + std::string("DeletionDate=2027-01-02T18:00:00\n").size());

    // A file of the same name: a name of its own, and the first stays as it was.
    root.write("Mods/[VK2L]Caf\xC3\xA9 Sky", "a file now");
    moveToTrash(root / "Mods/[VK2L]Caf\xC3\xA9 Sky");
    EXPECT_EQ(root.read("share/Trash/files/[VK2L]Caf\xC3\xA9 Sky.2"), "a file now");
    EXPECT_TRUE(fs::exists(root / "share/Trash/info/[VK2L]Caf\xC3\xA9 Sky.2.trashinfo"));
    EXPECT_EQ(root.read("share/Trash/files/[VK2L]Caf\xC3\xA9 Sky/art/sky.tex"), "sky");
}

TEST(Trash, ATrashFolderReplacedByALinkIsRefusedAndTheItemStays)
{
    TempFolder root;
    const ScopedEnvironment data("XDG_DATA_HOME", root / "share");
    root.makeFolder("share/Trash/info");
    root.makeFolder("elsewhere");
    fs::create_directory_symlink(root / "elsewhere", root / "share/Trash/files");
    root.write("Mods/[VK2L]Sky/sky.tex", "sky");
    EXPECT_THROW(moveToTrash(root / "Mods/[VK2L]Sky"), LauncherError);
    EXPECT_EQ(root.read("Mods/[VK2L]Sky/sky.tex"), "sky");
    EXPECT_TRUE(fs::is_empty(root / "elsewhere"));
    EXPECT_TRUE(fs::is_empty(root / "share/Trash/info"));

    // Nothing there at all: refused naming the item, no record left.
    fs::remove(root / "share/Trash/files");
    try {
        moveToTrash(root / "Mods/[VK2L]Gone");
        ADD_FAILURE() << "a missing item went to the trash";
    } catch (const LauncherError& error) {
        test::expectFileError(error.what(), "Cannot move to the trash", root / "Mods/[VK2L]Gone", "No such file or directory");
    }
    EXPECT_TRUE(fs::is_empty(root / "share/Trash/info"));
}

} // namespace
} // namespace vk2l
