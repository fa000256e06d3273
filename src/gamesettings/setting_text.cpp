/*
 * Converts between a setting's value and its text in the file, with the row's kind deciding which
 * field of SettingValue is used. Number and Text rows pass their text through unchecked, so
 * callers that need limits must apply them first, as settingFromInput does. Two-state rows map to
 * the row's two numbers, and bars to a position divided by the scale.
 */
#include "gamesettings/setting_text.h"

#include "gamesettings/number_text.h"
#include "platform/text/ascii_case.h"

namespace vk2l {

std::string settingText(const GameSettingRow& row, const SettingValue& value)
{
    switch (row.kind) {
    case SettingControl::Number:
    case SettingControl::Text:
        return value.text;
    case SettingControl::Flag:
    case SettingControl::Channels:
    case SettingControl::Bits:
        return std::to_string(value.checked ? row.checkedNumber : row.uncheckedNumber);
    case SettingControl::Bar:
        // The cast keeps this from being an integer division: position 50 on a scale of 100 gives
        // "0.5", not "0".
        return FloatToStr(static_cast<double>(value.position) / row.barScale);
    }
    return {};
}

std::optional<SettingValue> settingFromText(const GameSettingRow& row, std::string_view text)
{
    SettingValue value;
    switch (row.kind) {
    case SettingControl::Number:
    case SettingControl::Text:
        value.text = std::string(text);
        return value;
    case SettingControl::Flag:
    case SettingControl::Channels:
    case SettingControl::Bits: {
        const std::optional<int> number = parseInteger(text);
        // An empty optional differs from both numbers, so text that is no integer is refused here
        // too.
        if (number != row.checkedNumber && number != row.uncheckedNumber)
            return std::nullopt;
        value.checked = number == row.checkedNumber;
        return value;
    }
    case SettingControl::Bar:
        // Malformed text is turned away here and never reaches barPosition.
        if (!parseDecimal(text))
            return std::nullopt;
        value.position = barPosition(row, std::string(text));
        return value;
    }
    return std::nullopt;
}

std::optional<std::size_t> gameSettingByWrittenKey(std::string_view key)
{
    const auto& rows = gameSettingRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (equalsIgnoringCase(rows[i].writeKey, key))
            return i;
    }
    return std::nullopt;
}

} // namespace vk2l
