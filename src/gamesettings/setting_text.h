#pragma once

#include "gamesettings/game_settings.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vk2l {

// The configuration page's values as text, for a front end without the page's controls: each
// entry in the form "Save" writes it into the settings file, so that what is shown can be given
// back and saves the same.

// What "Save" writes for the value: the text of an edit or combo box as it stands (a whole
// number is only asked for when saving), "1" / "0" for a check box, "2" / "1" for "Stereo",
// "16" / "8" for "16Bit", position ÷ 100 or ÷ 1000 for a bar ("0.8", "1").
std::string settingText(const GameSettingRow& row, const SettingValue& value);

// The value the row's control holds for such a text: any text for an edit or combo box; for a
// check box one of the two numbers it writes; for a bar a decimal number, which becomes the
// position a load of that number gives (rounded or truncated as the load does, limited to the
// bar's range). Nothing when the control can hold no value that gives that text.
std::optional<SettingValue> settingFromText(const GameSettingRow& row, std::string_view text);

// The row whose entry "Save" writes under that name, letter case ignored as the file's reader
// ignores it ("gamePIXX", "Channels", "TimeFactor"); nothing for another name.
std::optional<std::size_t> gameSettingByWrittenKey(std::string_view key);

} // namespace vk2l
