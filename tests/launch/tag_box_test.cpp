/*
 * Runs tagBoxTick over pairs of game and mod folders: the box shows the wanted tick unless both
 * folders are equal, which forces it off. Equal means spelled the same, so another letter case or
 * a trailing separator counts as a different folder, while two unset folders count as the same.
 */
#include "launch/tag_box.h"

#include <gtest/gtest.h>

namespace vk2l {
namespace {

TEST(TagBox, StaysUntickedOnlyWhileTheGameFolderIsTheModFolder)
{
    const struct {
        const char* name;
        const char* gameDir;
        const char* modDir;
        bool wanted;
        // What the box must show, given the tick asked for in wanted.
        bool tick;
    } cases[] = {
        {"different folders, ticked", "/games/vk2", "/games/mods", true, true},
        {"different folders, unticked", "/games/vk2", "/games/mods", false, false},
        {"the same folder", "/games/vk2", "/games/vk2", true, false},
        {"neither folder set yet", "", "", true, false},
        {"only the mod folder set", "", "/games/mods", true, true},
        {"the same folder in other letter case", "/games/vk2", "/games/VK2", true, true},
        {"the same folder with a trailing separator", "/games/vk2", "/games/vk2/", true, true},
    };
    for (const auto& c : cases) {
        LauncherState state;
        state.GameDir = c.gameDir;
        state.ModDir = c.modDir;
        EXPECT_EQ(tagBoxTick(state, c.wanted), c.tick) << c.name;
    }
}

} // namespace
} // namespace vk2l
