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

} // namespace
} // namespace vk2l
