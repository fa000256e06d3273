/*
 * Checks the conversions between numbers and their text in the game settings, and the step from a
 * setting's text to a scroll bar's position. Numbers are read strictly: a text that does not fit
 * gives an empty optional, or an error from StrToInt. The bar tests then join both directions,
 * since a position written with FloatToStr has to come back through barPosition unchanged.
 */
#include "gamesettings/game_setting_rows.h"
#include "gamesettings/game_settings.h"
#include "gamesettings/number_text.h"
#include "platform/errors/launcher_error.h"

#include <gtest/gtest.h>

#include <optional>

namespace vk2l {
namespace {

// Leading blanks, a sign and a hexadecimal prefix are accepted, and what follows must be digits to
// the very end. The sign comes before the prefix: -$10 is -16.
TEST(NumberText, WholeNumbersFollowTheRunTimeLibrarysRules)
{
    const struct {
        const char* text;
        // Empty means refused, which keeps a bad text apart from a valid 0. The lowest int is
        // spelled as a subtraction because the literal 2147483648 does not fit in int. $80000000
        // is that same number in hexadecimal and must be refused, not wrapped round to a negative
        // one.
        std::optional<int> expected;
    } cases[] = {
        {"800", 800},
        {"  \t-1", -1},
        {"+7", 7},
        {"007", 7},
        {"$1F", 31},
        {"0x1f", 31},
        {"0X1F", 31},
        {"-$10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"12a", std::nullopt},
        {"12 ", std::nullopt},   // nothing may follow the digits
        {"1.0", std::nullopt},   // a decimal point is not a whole number
        {"1e3", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"$1G", std::nullopt},
        {"2147483648", std::nullopt}, // does not fit in 32 bits
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"$80000000", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseInteger(c.text), c.expected) << '"' << c.text << '"';
}

// StrToInt throws where parseInteger gives an empty result. The message repeats the text as given,
// so the trailing blank that spoils "800 " stays visible between the quotes.
TEST(NumberText, StrToIntNamesTheTextItRefuses)
{
    EXPECT_EQ(StrToInt(" -1"), -1);
    for (const char* text : {"", "abc", "80 0", "800 "}) {
        try {
            StrToInt(text);
            ADD_FAILURE() << "no error for \"" << text << '"';
        } catch (const LauncherError& error) {
            EXPECT_EQ(std::string(error.what()), "'" + std::string(text) + "' is not a valid integer value");
        }
    }
}

// The point is the only decimal mark taken: 1,5 is refused, not cut to 1. The two ends of the
// range differ: 1e-400 becomes 0, but 1e400 is refused and does not become infinity.
TEST(NumberText, FloatsReadWithAPointWhateverTheLocale)
{
    const struct {
        const char* text;
        std::optional<double> expected;
    } cases[] = {
        {"0.8", 0.8},
        {"  -2.5e-1", -0.25},
        {"1.5E2", 150.0},
        {"+1", 1.0},
        {".5", 0.5},
        {"1.", 1.0},
        {"0", 0.0},
        {"1e-400", 0.0}, // below the smallest double
        {"", std::nullopt},
        {".", std::nullopt},
        {"1,5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"e5", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
        {"1 000", std::nullopt},
        {"1e400", std::nullopt}, // beyond the largest double
    };
    // Exact equality is intended: a text has to give the same double as the literal beside it, not
    // just one close to it.
    for (const auto& c : cases)
        EXPECT_EQ(parseFloat(c.text), c.expected) << '"' << c.text << '"';
}

// Plain decimal holds down to 0.0001 and up to fifteen integer digits; past that the exponent form
// takes over, with no plus sign or padding zeros. The choice depends on the rounded number:
// 999999999999999.9 rounds to a 1 with fifteen zeros, one digit too many. Negative zero loses its
// sign.
TEST(NumberText, FloatsWriteFifteenDigitsInPlainDecimal)
{
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {0.8, "0.8"},
        {1.0, "1"},
        {0.29, "0.29"},
        {0.0, "0"},
        {-0.0, "0"},
        {1.234, "1.234"},
        {-1.5, "-1.5"},
        {100.0, "100"},
        {1500 / 1000.0, "1.5"},
        {0.1 + 0.2, "0.3"}, // 0.30000000000000004 at 17 digits
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {0.000015, "1.5E-5"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.9, "1E15"}, // rounds up to sixteen integer digits
        {1.5e20, "1.5E20"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStr(c.value), c.expected) << c.value;
}

// The input is a whole count of thousandths, so nothing is rounded. 5 needs zeros filled in to
// become 0.005, and -1500 splits into the sign, 1 and 500.
TEST(NumberText, ThousandthsHaveExactlyThreeDecimals)
{
    const struct {
        long long thousandths;
        const char* expected;
    } cases[] = {{0, "0.000"}, {5, "0.005"}, {500, "0.500"}, {1000, "1.000"}, {10000, "10.000"}, {-1500, "-1.500"}};
    for (const auto& c : cases)
        EXPECT_EQ(thousandthsText(c.thousandths), c.expected);
}

// The bars differ in how they drop a fraction: brightness rounds, while the other two cut it off.
// So 0.299 at 100 steps per unit is 29.9 and gives 29, and 0.0019 at 1000 steps is 1.9 and gives
// 1. Values past either end are held there.
TEST(BarPosition, ConvertsTheDecimalValueAsWritten)
{
    const auto& brightness = gameSettingRows()[gameSettingIndex("ScrollBar1")];
    const auto& latency = gameSettingRows()[gameSettingIndex("ScrollBar2")];
    const auto& timeFactor = gameSettingRows()[gameSettingIndex("JvScrollBar1")];
    // Text that is not a number gives the row's default: 80, 50 or 1000. The huge exponents are
    // valid numbers far outside the range of a double, so they must give an end of the bar and not
    // the default.
    const struct {
        const GameSettingRow& row;
        const char* text;
        int expected;
    } cases[] = {
        {brightness, "0.8", 80},
        {brightness, "1.5", 100},  // limited to the bar's range
        {brightness, "0.125", 12}, // an exact half goes to the even neighbour
        {brightness, "0.135", 14},
        {brightness, "0.165", 16}, // exactly 16.5 as written, although the double lies above it
        {brightness, "0.1251", 13},
        {brightness, "0.005", 0},
        {brightness, "0.015", 2},
        {brightness, "0.994", 99},
        {brightness, "0.995", 100},
        {brightness, "8E-1", 80},
        {brightness, "-0.3", 0},
        {brightness, "bright", 80}, // not a number: the default
        {brightness, "", 80},
        {latency, "0.3", 30}, // 30 as written; the double nearest 0.3 lies below it, and truncating that would give 29
        {latency, "0.29", 29},
        {latency, "0.299", 29},
        {latency, "0.25", 25},
        {latency, "0.5", 50},
        {latency, "3e-1", 30},
        {latency, "0.0099", 0},
        {latency, "5.5", 500},
        {latency, "1E9", 500},
        {latency, "1E999999999", 500},
        {latency, "-1E999999999", 0},
        {latency, "1E-999999999", 0},
        {latency, "0.5ms", 50},
        {timeFactor, "1.5", 1500},
        {timeFactor, "1.0", 1000},
        {timeFactor, "0.0005", 0},
        {timeFactor, "0.0019", 1},
        {timeFactor, "20", 10000},
        {timeFactor, "1,5", 1000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(barPosition(c.row, c.text), c.expected) << c.row.control << " \"" << c.text << '"';
}

// Walks through all positions of the three bars, because a conversion can be right for most values
// and still slip by one where a decimal has no exact double.
TEST(BarPosition, EveryPositionTheLauncherWritesLoadsBackUnchanged)
{
    for (const char* control : {"ScrollBar1", "ScrollBar2", "JvScrollBar1"}) {
        const GameSettingRow& row = gameSettingRows()[gameSettingIndex(control)];
        // barMaximum is itself a valid position, hence "<=".
        for (int position = 0; position <= row.barMaximum; ++position) {
            // The cast keeps the division in floating point; in whole numbers 29 / 100 would be 0.
            // Here it gives "0.29", which must load as 29.
            const std::string written = FloatToStr(static_cast<double>(position) / row.barScale);
            // ASSERT ends the test at the first mismatch, so a broken conversion does not report
            // thousands of positions.
            ASSERT_EQ(barPosition(row, written), position) << control << " wrote " << written;
        }
    }
}

} // namespace
} // namespace vk2l
