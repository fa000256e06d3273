#include "launch/launcher_settings.h"
#include "launch/window_placement.h"
#include "platform/store/registry.h"
#include "support/settings_store.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace vk2l {

void PrintTo(const WindowPlacement& p, std::ostream* out)
{
    *out << placementText(p);
}

namespace {

TEST(WindowPlacement, TextReadsBackAndAnythingElseIsRefused)
{
    const struct {
        const char* text;
        std::optional<WindowPlacement> placement;
    } cases[] = {
        {"275,186,778,440,0", WindowPlacement{275, 186, 778, 440, false}},
        {"-1600,-20,1200,900,1", WindowPlacement{-1600, -20, 1200, 900, true}}, // a screen left of the first
        {"", std::nullopt},
        {"275,186,778,440", std::nullopt},          // from before the maximised flag: too short
        {"275,186,778,440,0,7", std::nullopt},      // too long
        {"275, 186,778,440,0", std::nullopt},       // blanks are not ours
        {"275,186,778,440,2", std::nullopt},
        {"275,186,0,440,0", std::nullopt},          // no window has no width
        {"275,186,778,-440,0", std::nullopt},
        {"275,186,778,4400000,0", std::nullopt},    // damage, not a screen
        {"99999999999,186,778,440,0", std::nullopt}, // beyond 32 bits
        {"0x10,186,778,440,0", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(placementFromText(c.text), c.placement);
        if (c.placement) {
            EXPECT_EQ(placementText(*c.placement), c.text);
        }
    }
}

TEST(WindowPlacement, StoredBesideTheOtherChoicesAndNeverRaisesWhenRead)
{
    test::TempFolder store;
    test::ScopedSettingsStore settings{store.path()};
    EXPECT_EQ(readWindowPlacement(), std::nullopt); // a first run: no key at all

    const WindowPlacement placement{40, 30, 1024, 700, true};
    storeWindowPlacement(placement);
    EXPECT_EQ(readWindowPlacement(), placement);
    TRegistry key;
    ASSERT_TRUE(key.OpenKey(launcherKey(), false));
    EXPECT_EQ(key.ReadString(setting::WindowPlacement), "40,30,1024,700,1");

    // A number where the text belongs opens the window at the form's place instead of failing
    // the start-up.
    key.WriteInteger(setting::WindowPlacement, 5);
    EXPECT_EQ(readWindowPlacement(), std::nullopt);

#ifndef _WIN32
    // So does a damaged store (the start-up's own reading reports it).
    std::string file = settings.key() + ".reg";
    std::replace(file.begin(), file.end(), '\\', '/');
    test::writeFile(store / file, "some other file\n");
    EXPECT_EQ(readWindowPlacement(), std::nullopt);
#endif
}

} // namespace
} // namespace vk2l
