/*
 * Checks the two paths derived from the executable's path, its folder and the manual below it, for
 * files the tests never create.
 */
#include "launch/launcher_state.h"

#include <gtest/gtest.h>

namespace vk2l {
namespace {

TEST(LauncherDir, IsTheExecutablesFolderWithoutATrailingSeparatorButARootKeepsIts)
{
    // A root needs its separator: C: alone would mean the current folder of that drive, and /
    // would become an empty path.
    const struct {
        const char* executable;
        const char* folder;
    } cases[] = {
#ifdef _WIN32
        {"C:\\Games\\VK2 Launcher\\vk2l.exe", "C:\\Games\\VK2 Launcher"},
        {"C:\\vk2l.exe", "C:\\"},
#else
        {"/opt/vk2l/bin/vk2l", "/opt/vk2l/bin"},
        {"/vk2l", "/"},
        {"/opt/my\\launcher/vk2l", "/opt/my\\launcher"}, // a backslash is part of a name here
#endif
        {"vk2l", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(folderOfExecutable(c.executable), std::filesystem::path(c.folder)) << c.executable;
}

TEST(ManualPath, LiesInTheManualFolderBesideTheExecutable)
{
    namespace fs = std::filesystem;
#ifdef _WIN32
    EXPECT_EQ(manualPath("C:\\vk2l.exe").native(), L"C:\\Manual\\manual.html"); // one backslash after the drive
#else
    EXPECT_EQ(manualPath("/opt/vk2l/bin/vk2l"), fs::path("/opt/vk2l/bin/Manual/manual.html"));
    EXPECT_EQ(manualPath("/vk2l"), fs::path("/Manual/manual.html"));
#endif
    // A bare name has an empty folder, so the manual's path stays relative and gains no leading
    // separator.
    EXPECT_EQ(manualPath("vk2l"), fs::path("Manual") / "manual.html");
}

} // namespace
} // namespace vk2l
