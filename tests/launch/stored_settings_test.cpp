/*
 * Checks that the launcher's choices survive the trip through its registry key in both directions.
 * Some tests write raw values through TRegistry and read them with readStoredSettings; another
 * stores through the store functions and inspects the raw values, so a mistake made alike on both
 * sides still shows. Every test works in a key redirected to a temporary folder, which starts out
 * empty.
 */
#include "launch/launcher_settings.h"
#include "launch/stored_settings.h"
#include "platform/errors/launcher_error.h"
#include "platform/store/registry.h"
#include "support/settings_store.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace vk2l {
namespace {

// The launcher's own key: on Windows that is the player's real registry, which no test touches.
class StoredSettingsTest : public testing::Test {
protected:
    // A skip raised in SetUp keeps the test body from running, so on Windows no test gets as far
    // as writing. Elsewhere this does nothing.
    void SetUp() override
    {
#ifdef _WIN32
        GTEST_SKIP() << "the launcher's key lives in the player's registry on Windows";
#endif
    }

    // Opening with true creates the key when it is missing, so a test can write its first value
    // into an empty store.
    static void writeString(const std::string& name, const std::string& value)
    {
        TRegistry key;
        key.OpenKey(launcherKey(), true);
        key.WriteString(name, value);
    }

    static void writeNumber(const std::string& name, std::uint32_t value)
    {
        TRegistry key;
        key.OpenKey(launcherKey(), true);
        key.WriteInteger(name, value);
    }

    // Declared before settings, which is built from its path: members are destroyed in reverse, so
    // the redirection ends before the folder goes.
    test::TempFolder store;
    test::ScopedSettingsStore settings{store.path()};
};

TEST_F(StoredSettingsTest, AFirstRunHasNoKeyAndEmptySettings)
{
    const StoredSettings stored = readStoredSettings();
    EXPECT_FALSE(stored.keyExists);
    // Tells a value never written from one written empty, which gameDir alone cannot: both give an
    // empty path.
    EXPECT_FALSE(stored.gameDirKnown);
    EXPECT_TRUE(stored.gameDir.empty());
    EXPECT_TRUE(stored.modDir.empty());
    EXPECT_TRUE(stored.languageCode.empty());
    EXPECT_TRUE(stored.selectedMods.empty());
    EXPECT_FALSE(stored.simpleDirs);
    EXPECT_FALSE(stored.loadManual);
}

TEST_F(StoredSettingsTest, ReadsWhatTheWindowWrote)
{
    // As the window writes them, value names in other letter case included: the registry ignores it.
    writeString(setting::VK2InstallDir, "/games/Velkaranth 2");
    writeString("moddir", "/games/vk2 mods");
    writeString(setting::VK2Language, "de");
    writeNumber(setting::SimpleDirs, 2); // any number but 0 is true
    writeString("selectedmods", "Foo\rBar\r\r");
    writeNumber(setting::LoadManual, 0);
    writeString("modorder", "Bar\rFoo\r");

    const StoredSettings stored = readStoredSettings();
    EXPECT_TRUE(stored.keyExists);
    EXPECT_TRUE(stored.gameDirKnown);
    EXPECT_EQ(stored.gameDir, std::filesystem::path("/games/Velkaranth 2"));
    EXPECT_EQ(stored.modDir, std::filesystem::path("/games/vk2 mods"));
    EXPECT_EQ(stored.languageCode, "de");
    EXPECT_TRUE(stored.simpleDirs);
    EXPECT_EQ(stored.selectedMods, "Foo\rBar\r\r");
    EXPECT_FALSE(stored.loadManual);
    EXPECT_EQ(stored.modOrder, "Bar\rFoo\r");
}

TEST_F(StoredSettingsTest, AnEmptyGameFolderCountsAsKnown)
{
    writeString(setting::VK2InstallDir, "");
    const StoredSettings stored = readStoredSettings();
    EXPECT_TRUE(stored.gameDirKnown);
    EXPECT_TRUE(stored.gameDir.empty());
}

TEST_F(StoredSettingsTest, AValueOfTheWrongTypeIsNamedInTheError)
{
    // The flag gives the wrong type for each value: text settings are stored as a number, numeric
    // ones as text. The text is "1", which would parse as a number, so it is the stored type that
    // is refused and not the content.
    const struct {
        const char* name;
        bool storedAsNumber;
    } cases[] = {
        {setting::VK2Language, true}, {setting::MODDir, true},        {setting::SimpleDirs, false},
        {setting::Selectedmods, true}, {setting::LoadManual, false}, {setting::VK2InstallDir, true},
        {setting::ModOrder, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder otherStore;
        // A fresh store for each case, taking over from the fixture's until the end of the
        // iteration. Otherwise the wrong value of an earlier case would still be there and could
        // be the one named in the error.
        test::ScopedSettingsStore useIt(otherStore.path());
        if (c.storedAsNumber)
            writeNumber(c.name, 1);
        else
            writeString(c.name, "1");
        try {
            readStoredSettings();
            ADD_FAILURE() << "no error";
        } catch (const LauncherError& error) {
            // The name is expected in the spelling of the setting constant.
            EXPECT_EQ(std::string(error.what()), std::string("Invalid data type for '") + c.name + "'");
        }
    }
}

TEST_F(StoredSettingsTest, WritesInTheTypesTheWindowReads)
{
    storeLanguageCode("EN");
    storeSimpleDirs(true);
    storeSelectedMods("Blue Skies\rNight Sky\r");
    storeModOrder("Night Sky\rBlue Skies\r");

    TRegistry key;
    // Opened without creating: this holds only if the store functions made the key themselves.
    ASSERT_TRUE(key.OpenKey(launcherKey(), false));
    EXPECT_EQ(key.ReadString(setting::VK2Language), "EN");
    EXPECT_TRUE(key.ReadBool(setting::SimpleDirs));
    // ReadBool takes any number but 0 as true, so the exact number is checked as well.
    EXPECT_EQ(key.ReadInteger(setting::SimpleDirs), 1u);
    EXPECT_EQ(key.ReadString(setting::Selectedmods), "Blue Skies\rNight Sky\r");
    EXPECT_EQ(key.ReadString(setting::ModOrder), "Night Sky\rBlue Skies\r");
    EXPECT_FALSE(key.ValueExists(setting::VK2InstallDir)); // nothing else is written

    // Storing again replaces the earlier values: an empty selection must overwrite the two names,
    // and false must be written as 0 rather than leave the 1 behind.
    storeSimpleDirs(false);
    storeSelectedMods("");
    EXPECT_EQ(readStoredSettings().selectedMods, "");
    EXPECT_FALSE(readStoredSettings().simpleDirs);
    ASSERT_TRUE(key.OpenKey(launcherKey(), false));
    EXPECT_EQ(key.ReadInteger(setting::SimpleDirs), 0u);
}

} // namespace
} // namespace vk2l
