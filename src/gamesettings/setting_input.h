#pragma once

#include "gamesettings/game_settings.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vk2l {

// What a player may give an entry of the configuration page from outside the page: only what its
// controls let him produce there. A number the page could not produce is refused, never clamped
// into range or rounded to a bar's step, so that what is saved is what was asked for.
//
//   gamePIXX, gamePIXY  a whole number from 1 to 9999 (the edits take four digits)
//   gameBPP             16 or 32 (the box's items)
//   Hz                  a whole number of hertz, like the box's 11025, 22050 and 44100
//   check boxes         the two numbers each one saves (1/0, Channels 2/1, Bits 16/8)
//   bars                a number from 0 to the bar's maximum in the bar's steps (0.01, 0.001)
//
// Numbers are plain decimal digits with "." as the separator: no sign, blank or exponent.
std::optional<SettingValue> settingFromInput(const GameSettingRow& row, std::string_view text);

// What settingFromInput takes for the row, for a message: "16 or 32", "a number from 0 to 1 in
// steps of 0.01".
std::string settingInputRule(const GameSettingRow& row);

// The first entry, in gameSettingRows() order, whose text settingFromInput refuses: the texts the
// page's edits and boxes hold (resolution, colour depth, frequency). Ticks and bar positions are
// always ones the game can use. Nothing when every entry may be written.
std::optional<std::size_t> firstUnusableSetting(const GameSettingsValues& values);

} // namespace vk2l
