#include "launch/launcher_state.h"

#include <gtest/gtest.h>

namespace vk2l {
namespace {

TEST(LauncherDir, IsTheExecutablesFolderWithoutATrailingSeparatorButARootKeepsIts)
{
    const struct {
        const char* executable;
        const char* folder;
    } cases[] = {
        {"/opt/vk2l/bin/vk2l", "/opt/vk2l/bin"},
        {"C:\\Games\\VK2 Launcher\\vk2l.exe", "C:\\Games\\VK2 Launcher"},
        {"/vk2l", "/"},
        {"C:\\vk2l.exe", "C:\\"},
        {"vk2l", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(folderOfExecutable(c.executable), c.folder) << c.executable;
}

TEST(ManualPath, LiesInTheManualFolderBesideTheExecutable)
{
    EXPECT_EQ(manualPath("/opt/vk2l/bin/vk2l"), "/opt/vk2l/bin/Manual\\manual.html");
    EXPECT_EQ(manualPath("C:\\vk2l.exe"), "C:\\Manual\\manual.html"); // one backslash after the drive
    EXPECT_EQ(manualPath("vk2l"), "Manual\\manual.html");
}

} // namespace
} // namespace vk2l
