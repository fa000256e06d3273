#include "gamesettings/ini_file.h"
#include "gamesettings/setting_text.h"
#include "setting_values.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <set>

namespace vk2l {
namespace {

using test::TempFolder;

const GameSettingRow& rowOf(const char* control) { return gameSettingRows()[gameSettingIndex(control)]; }

// For loaded values the text is what "Save" then writes, entry for entry, and it gives the same
// value back: what a front end shows can be handed back unchanged.
TEST(SettingText, IsWhatSaveWritesAndGivesTheSameValueBack)
{
    const char* files[] = {
        "", // every default
        "[Graphics]\r\ngamePIXX=1024\r\nGameBrightness=0.125\r\nuseagpflag=1\r\ntexturedetail=0\r\n"
        "[sound]\r\nchannels=1\r\nbits=8\r\nhz=22050\r\nmaxswlatency=0.299\r\nmute=0\r\n"
        "[Cheats]\r\nTimeFactor=2.5\r\nGodModecheat=1\r\n",
        "[sound]\r\nhz=\r\n[Graphics]\r\nGameBrightness=7\r\n[Cheats]\r\nTimeFactor=-3\r\n",
    };
    for (const char* file : files) {
        SCOPED_TRACE(file);
        TempFolder folder;
        const std::string path = folder.write("morva.ini", file);
        const GameSettingsValues values = readGameSettings(path);
        writeGameSettings(path, values);
        TIniFile saved(path);
        for (std::size_t i = 0; i < gameSettingCount; ++i) {
            const GameSettingRow& row = gameSettingRows()[i];
            const std::string text = settingText(row, values[i]);
            EXPECT_EQ(text, saved.ReadString(row.writeSection, row.writeKey, "<missing>")) << row.writeKey;
            EXPECT_EQ(settingFromText(row, text), values[i]) << row.writeKey;
        }
    }
}

TEST(SettingText, GivesTheValueTheControlWouldHoldOrNothing)
{
    using test::at, test::text, test::ticked;
    const struct {
        const char* control;
        const char* given;
        std::optional<SettingValue> value;
    } cases[] = {
        {"useAGPFlag", "1", ticked(true)},
        {"useAGPFlag", "0", ticked(false)},
        {"useAGPFlag", "2", std::nullopt}, // loads unticked, but a tick never saves it
        {"useAGPFlag", "yes", std::nullopt},
        {"Stereo", "2", ticked(true)},
        {"Stereo", "1", ticked(false)},
        {"Stereo", "0", std::nullopt},
        {"S16Bit", "16", ticked(true)},
        {"S16Bit", "8", ticked(false)},
        {"S16Bit", "24", std::nullopt},
        {"ScrollBar1", "0.8", at(80)},
        {"ScrollBar1", "0.125", at(12)}, // half way goes to the even neighbour, as a load does
        {"ScrollBar1", "0.135", at(14)},
        {"ScrollBar1", "1.5", at(100)}, // limited to the bar's range
        {"ScrollBar1", "-1", at(0)},
        {"ScrollBar1", "bright", std::nullopt},
        {"ScrollBar1", "", std::nullopt},
        {"ScrollBar2", "0.299", at(29)}, // truncated
        {"JvScrollBar1", "1.5", at(1500)},
        {"JvScrollBar1", "11", at(10000)},
        {"Edit1", "abc", text("abc")}, // an edit holds any text; "Save" asks for a number
        {"hz", "", text("")},
        {"hz", "48000", text("48000")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(settingFromText(rowOf(c.control), c.given), c.value) << c.control << " = \"" << c.given << "\"";
}

TEST(SettingText, EntriesAreNamedAsSaveWritesThemInAnyLetterCase)
{
    const struct {
        const char* key;
        const char* control; // nullptr: no such entry
    } cases[] = {
        {"gamePIXX", "Edit1"},        {"CHANNELS", "Stereo"},        {"maxswlatency", "ScrollBar2"},
        {"Hz", "hz"},                 {"FilmGrain", "FilmGrainCheckBox"}, {"TimeFactor", "JvScrollBar1"},
        {"Stereo", nullptr},          {"frequency", nullptr},        {"", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<std::size_t> row = gameSettingByWrittenKey(c.key);
        if (c.control == nullptr)
            EXPECT_FALSE(row) << c.key;
        else
            EXPECT_EQ(row, gameSettingIndex(c.control)) << c.key;
    }
    // Every entry can be named: no two names differ only in letter case.
    std::set<std::size_t> found;
    for (const GameSettingRow& row : gameSettingRows())
        found.insert(gameSettingByWrittenKey(row.writeKey).value());
    EXPECT_EQ(found.size(), gameSettingCount);
}

} // namespace
} // namespace vk2l
