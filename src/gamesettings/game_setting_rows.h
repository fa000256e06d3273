#pragma once

#include "gamesettings/number_text.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace vk2l {

// How one control of the configuration page shows its entry of the game's settings file.
enum class SettingControl {
    Number,   // an edit or combo box holding a whole number (resolution, colour depth)
    Text,     // the frequency box: the entry's text as it stands
    Flag,     // a check box: ticked when the entry is 1
    Channels, // "Stereo": ticked when the entry is 2, written 2 / 1
    Bits,     // "16Bit": ticked when the entry is 16, written 16 / 8
    Bar,      // a scroll bar: position = value × barScale
};

// One entry of the game's settings file and the control that shows it. The game's names are
// matched without regard to letter case, so the read and the written spellings name the same
// entry; each is kept as the launcher has always spelled it, because a new entry or section
// takes the written spelling.
struct GameSettingRow {
    const char* control;
    SettingControl kind;
    const char* readSection;
    const char* readKey;
    const char* defaultValue; // as the file would hold it: "800", "1", "44100", "0.8"
    int checkedNumber;        // Flag, Channels, Bits: the number that ticks the box, written when ticked
    int uncheckedNumber;      // ... and the number written when it is not ticked
    int barScale;             // Bar: 100 or 1000
    int barMaximum;           // Bar: the range is 0..barMaximum
    ScaledRounding barRounding;
    const char* writeSection;
    const char* writeKey;
};

inline constexpr std::size_t gameSettingCount = 27;

// The entries in the order in which they are loaded.
const std::array<GameSettingRow, gameSettingCount>& gameSettingRows();

// The order in which they are saved: the load order, but "Mute" before "MaxSwLatency".
const std::array<std::size_t, gameSettingCount>& gameSettingWriteOrder();

// The row of a control ("Edit1", "ScrollBar2"); raises std::invalid_argument for another name.
std::size_t gameSettingIndex(std::string_view control);

} // namespace vk2l
