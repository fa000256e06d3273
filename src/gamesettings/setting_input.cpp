/*
 * Checks a text against the kind of its settings row and turns it into the value to store, or into
 * nothing. settingFromInput picks the check by row.kind: numbers and frequencies are tested here,
 * rows with two permitted numbers go on to settingFromText after a digits-only test, and bars go
 * through barStep, which counts whole steps without floating point. settingInputRule words the
 * same limits for a message, so the two must change together. firstUnusableSetting runs stored
 * texts back through settingFromInput.
 */
#include "gamesettings/setting_input.h"

#include "gamesettings/setting_text.h"

#include <algorithm>
#include <cstring>

namespace vk2l {

namespace {

bool allDigits(std::string_view text)
{
    // The empty test is needed because all_of is true for an empty range.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The value of at most nine digits; the callers have limited the length.
long digitsValue(std::string_view digits)
{
    long value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

bool isResolution(const GameSettingRow& row)
{
    return std::strcmp(row.control, "Edit1") == 0 || std::strcmp(row.control, "Edit2") == 0;
}

// The digits after the "." that a bar's step has: 2 for hundredths, 3 for thousandths.
int stepDigits(const GameSettingRow& row)
{
    int digits = 0;
    for (int scale = row.barScale; scale > 1; scale /= 10)
        ++digits;
    return digits;
}

// The bar's position for a plain decimal number that is a whole number of its steps.
std::optional<int> barStep(const GameSettingRow& row, std::string_view text)
{
    const std::size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (whole.empty() && fraction.empty())
        return std::nullopt;
    // A point needs digits after it but not before it: ".5" passes, "1." does not.
    if ((!whole.empty() && !allDigits(whole)) || (point != std::string_view::npos && !allDigits(fraction)))
        return std::nullopt;
    // Trailing zeros add no precision: "0.500" fits a bar of hundredths, "0.505" does not.
    while (!fraction.empty() && fraction.back() == '0')
        fraction.remove_suffix(1);
    while (whole.size() > 1 && whole.front() == '0')
        whole.remove_prefix(1);
    const int digits = stepDigits(row);
    // Fraction digits left over mean the number lies between two steps. Six whole digits plus
    // three for thousandths make nine, which a 32-bit long still holds.
    if (fraction.size() > static_cast<std::size_t>(digits) || whole.size() > 6)
        return std::nullopt;
    long position = digitsValue(whole);
    // Appends one digit per decimal place, zero where the fraction has run out: with a scale of
    // 100, "0.8" goes 0, 8, 80.
    for (int i = 0; i < digits; ++i)
        position = position * 10 + (static_cast<std::size_t>(i) < fraction.size() ? fraction[i] - '0' : 0);
    if (position > row.barMaximum)
        return std::nullopt;
    return static_cast<int>(position);
}

} // namespace

std::optional<SettingValue> settingFromInput(const GameSettingRow& row, std::string_view text)
{
    switch (row.kind) {
    case SettingControl::Number:
        if (isResolution(row)) {
            // The length is tested before digitsValue runs; the last test refuses "0" as well as
            // "0000".
            if (!allDigits(text) || text.size() > 4 || digitsValue(text) == 0)
                return std::nullopt;
        } else if (text != "16" && text != "32") {
            return std::nullopt;
        }
        // Going through the number drops leading zeros, so "0640" is stored as "640".
        return SettingValue{std::to_string(digitsValue(text)), false, 0};
    case SettingControl::Text:
        // The frequency is saved as the text stands: only a number the game can read as one.
        if (!allDigits(text) || text.size() > 6 || text.front() == '0')
            return std::nullopt;
        return SettingValue{std::string(text), false, 0};
    case SettingControl::Flag:
    case SettingControl::Channels:
    case SettingControl::Bits:
        if (!allDigits(text))
            return std::nullopt;
        return settingFromText(row, text);
    case SettingControl::Bar:
        if (const std::optional<int> position = barStep(row, text))
            return SettingValue{{}, false, *position};
        return std::nullopt;
    }
    return std::nullopt;
}

std::string settingInputRule(const GameSettingRow& row)
{
    switch (row.kind) {
    case SettingControl::Number:
        return isResolution(row) ? "a whole number from 1 to 9999" : "16 or 32";
    case SettingControl::Text:
        return "a whole number of hertz, such as 11025, 22050 or 44100";
    case SettingControl::Flag:
    case SettingControl::Channels:
    case SettingControl::Bits:
        return std::to_string(row.checkedNumber) + " or " + std::to_string(row.uncheckedNumber);
    case SettingControl::Bar:
        return "a number from 0 to " + settingText(row, SettingValue{{}, false, row.barMaximum}) + " in steps of "
             + settingText(row, SettingValue{{}, false, 1});
    }
    return {};
}

std::optional<std::size_t> firstUnusableSetting(const GameSettingsValues& values)
{
    for (std::size_t i = 0; i < gameSettingCount; ++i) {
        const GameSettingRow& row = gameSettingRows()[i];
        const bool typed = row.kind == SettingControl::Number || row.kind == SettingControl::Text;
        // values is indexed in step with gameSettingRows(), so both must keep the same order.
        if (typed && !settingFromInput(row, values[i].text))
            return i;
    }
    return std::nullopt;
}

} // namespace vk2l
