/*
 * Checks the strict way in for settings given as text. settingFromInput turns a text into a value
 * for one row or refuses it, settingText turns the value into the text to save, and
 * settingInputRule puts the accepted range into words. A saved text, given again, must produce the
 * value first taken. The last test stands apart: gameSettingsInFile tells which rows have an entry
 * in a file, even one whose value is unusable.
 */
#include "gamesettings/game_settings.h"
#include "gamesettings/setting_input.h"
#include "gamesettings/setting_text.h"
#include "setting_values.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vk2l {
namespace {

// Gives a reference to the table's row and not a copy. The name has to be one the table holds,
// since the index is used without a check here.
const GameSettingRow& rowOf(const char* control) { return gameSettingRows()[gameSettingIndex(control)]; }

// Input is refused where a file's value would be adjusted: 0.125 on ScrollBar1 is position 12.5,
// which barPosition rounds to 12 but settingFromInput does not take.
TEST(SettingInput, TakesOnlyWhatThePageCanProduce)
{
    using test::at, test::text, test::ticked;
    const struct {
        const char* control;
        const char* given;
        // Empty means refused. The kind of value follows the row: a text for Edit1, ComboBox1 and
        // hz, a tick for check boxes, a position for bars. The number behind a tick differs by
        // row: 1 means ticked for useAGPFlag but not ticked for Stereo, and S16Bit is ticked by
        // 16.
        std::optional<SettingValue> value;
    } cases[] = {
        {"Edit1", "1280", text("1280")},
        {"Edit1", "0800", text("800")}, // four digits typed, saved as the number
        {"Edit1", "1", text("1")},
        {"Edit1", "9999", text("9999")},
        {"Edit1", "10240", std::nullopt}, // the edit takes four characters
        {"Edit1", "-5", std::nullopt},
        {"Edit1", "0", std::nullopt},
        {"Edit2", "+600", std::nullopt},
        {"Edit2", " 600", std::nullopt},
        {"Edit2", "$258", std::nullopt}, // a hexadecimal number the file's reader would take
        {"Edit2", "tall", std::nullopt},
        {"ComboBox1", "16", text("16")},
        {"ComboBox1", "32", text("32")},
        {"ComboBox1", "7", std::nullopt},
        {"ComboBox1", "24", std::nullopt},
        {"hz", "44100", text("44100")},
        {"hz", "48000", text("48000")},
        {"hz", "", std::nullopt},
        {"hz", "garbage", std::nullopt},
        {"hz", "044100", std::nullopt},
        {"hz", "-44100", std::nullopt},
        {"hz", "1234567", std::nullopt},
        {"useAGPFlag", "1", ticked(true)},
        {"useAGPFlag", "0", ticked(false)},
        {"useAGPFlag", "2", std::nullopt},
        {"useAGPFlag", "+1", std::nullopt},
        {"Stereo", "1", ticked(false)},
        {"S16Bit", "16", ticked(true)},
        {"S16Bit", "0x10", std::nullopt},
        {"ScrollBar1", "0.8", at(80)},
        {"ScrollBar1", "0.80", at(80)},
        {"ScrollBar1", ".5", at(50)},
        {"ScrollBar1", "1", at(100)},
        {"ScrollBar1", "0", at(0)},
        {"ScrollBar1", "0.125", std::nullopt}, // between two steps: never rounded
        {"ScrollBar1", "1.01", std::nullopt},  // beyond the bar: never clamped
        {"ScrollBar1", "-0.1", std::nullopt},
        {"ScrollBar1", "1e-1", std::nullopt},
        {"ScrollBar1", ".", std::nullopt},
        {"ScrollBar1", "", std::nullopt},
        {"ScrollBar2", "0.3", at(30)}, // exactly, not the 29 a load of the file's 0.3 gives
        {"ScrollBar2", "5", at(500)},
        {"ScrollBar2", "5.01", std::nullopt},
        {"JvScrollBar1", "2.5", at(2500)},
        {"JvScrollBar1", "0.001", at(1)},
        {"JvScrollBar1", "10.000", at(10000)},
        {"JvScrollBar1", "0.0005", std::nullopt},
        {"JvScrollBar1", "11", std::nullopt},
        {"JvScrollBar1", "99999999999999999999", std::nullopt},
    };
    // Comparing the optionals covers both questions at once: whether the text was taken, and which
    // value it gave.
    for (const auto& c : cases)
        EXPECT_EQ(settingFromInput(rowOf(c.control), c.given), c.value) << c.control << " = \"" << c.given << "\"";
}

TEST(SettingInput, EveryValueItTakesIsShownAsGivenAfterASave)
{
    // What is taken is saved as a text that, set again, gives the same value: nothing is changed
    // on the way into the file.
    const struct {
        const char* control;
        const char* given;
        // The text after one trip through the value, which may be shorter than the one given: 0.50
        // is held as position 50 and written as 0.5.
        const char* saved;
    } cases[] = {
        {"Edit1", "0640", "640"}, {"hz", "22050", "22050"},       {"ScrollBar1", "0.50", "0.5"},
        {"ScrollBar2", "0.3", "0.3"}, {"JvScrollBar1", "2.125", "2.125"}, {"S16Bit", "8", "8"},
    };
    for (const auto& c : cases) {
        const GameSettingRow& row = rowOf(c.control);
        const std::optional<SettingValue> value = settingFromInput(row, c.given);
        // Ends the test here if nothing was taken, because the next check dereferences the
        // optional.
        ASSERT_TRUE(value) << c.control;
        EXPECT_EQ(settingText(row, *value), c.saved) << c.control;
        // Feeds the saved text back in. Equality with the first value shows that saving again
        // would change nothing more.
        EXPECT_EQ(settingFromInput(row, c.saved), value) << c.control;
    }
}

// The bar rules agree with scale and maximum: ScrollBar1 has 100 positions at 100 per unit, so 0
// to 1 in steps of 0.01, and JvScrollBar1 has 10000 at 1000 per unit, so 0 to 10 in steps of
// 0.001.
TEST(SettingInput, RulesNameWhatEachKindTakes)
{
    EXPECT_EQ(settingInputRule(rowOf("Edit2")), "a whole number from 1 to 9999");
    EXPECT_EQ(settingInputRule(rowOf("ComboBox1")), "16 or 32");
    EXPECT_EQ(settingInputRule(rowOf("Stereo")), "2 or 1");
    EXPECT_EQ(settingInputRule(rowOf("ScrollBar1")), "a number from 0 to 1 in steps of 0.01");
    EXPECT_EQ(settingInputRule(rowOf("JvScrollBar1")), "a number from 0 to 10 in steps of 0.001");
}

// Presence depends on the key and not on its value: GAMEPIXX=a and the empty gameBPP= both count,
// though neither holds a usable number.
TEST(SettingsInFile, TellsTheEntriesTheFileHoldsWhateverTheirText)
{
    test::TempFolder folder;
    // Read names in another letter case, empty and unreadable values, and the game's own
    // spelling of an entry the page reads under another name ("brightness").
    const std::string path = folder.write("morva.ini", "[GRAPHICS]\r\nGAMEPIXX=a\r\ngameBPP=\r\nbrightness=0.5\r\n"
                                                       "[sound]\r\nhz=b\r\n");
    const std::array<bool, gameSettingCount> present = gameSettingsInFile(path);
    for (std::size_t i = 0; i < gameSettingCount; ++i) {
        const std::string control = gameSettingRows()[i].control;
        // Goes through all rows, so it also fails when a row without an entry is reported, such as
        // one matched by mistake to "brightness".
        EXPECT_EQ(present[i], control == "Edit1" || control == "ComboBox1" || control == "hz") << control;
    }
    // A file that does not exist is no error: it simply holds none of the entries.
    const std::array<bool, gameSettingCount> none = gameSettingsInFile(folder.path() + "/missing.ini");
    EXPECT_EQ(std::count(none.begin(), none.end(), true), 0);
}

} // namespace
} // namespace vk2l
