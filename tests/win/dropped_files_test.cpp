// Files dropped from Explorer on the Windows window's first page: archives go to the install and
// become mods; a drop that holds anything else is refused whole, and nothing happens.

#include "window_fixture.h"

#include "../mods/made_archive.h"

#include <shlobj.h>

#include <cstring>

#include <gtest/gtest.h>

namespace vk2l::test {
namespace {

// What Explorer hands a window it drops on: a DROPFILES block and the names after it.
HDROP dropOf(const std::vector<std::filesystem::path>& files)
{
    std::wstring names;
    for (const auto& file : files)
        names += file.wstring() + L'\0';
    names += L'\0';
    const std::size_t size = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GHND, size);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), names.data(), names.size() * sizeof(wchar_t));
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

TEST(DroppedFiles, ArchivesGoToTheInstallAndADropWithAnythingElseIsRefusedWhole)
{
    WindowFixture launcher;
    RecordedStart runner(launcher.root);
    launcher.installBackedUpGame(runner);
    launcher.root.write("Downloads/notes.txt", "text");
    makeArchive(launcher.root / "Downloads/sky.zip", MadeFormat::ZipDeflated, files({{"art/sky/day.tex", "blue"}}));
    win::LauncherWindow& window = launcher.start();
    const std::filesystem::path zip = launcher.root / "Downloads/sky.zip";
    const std::filesystem::path notes = launcher.root / "Downloads/notes.txt";

    PostMessageW(window.modPage.hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(dropOf({zip, notes})), 0);
    pumpMessages(50, &window);
    EXPECT_TRUE(launcher.player.shown().empty()) << "nothing of a mixed drop is installed";
    EXPECT_FALSE(std::filesystem::exists(launcher.modDir() / "[VK2L]sky"));

    // An installed mod is a line in the memo, not a box.
    PostMessageW(window.modPage.hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(dropOf({zip})), 0);
    pumpMessages(50, &window);
    EXPECT_TRUE(launcher.player.shown().empty());
    EXPECT_EQ(launcher.root.read("Mods/[VK2L]sky/art/sky/day.tex"), "blue");
    launcher.close();
    launcher.player.verifyDone();
}

} // namespace
} // namespace vk2l::test
