/*
 * Holds the fixed table that ties each control of the configuration page to its entry in the
 * settings file, along with the order for saving. Small constexpr builders fill in the fields that
 * a kind of control does not use, so a table line states just what differs. A row's position in
 * the table is its identity: the save order refers to it, and gameSettingIndex turns a control's
 * name into it. Moving or inserting a row therefore means adjusting the save order as well.
 */
#include "gamesettings/game_setting_rows.h"

#include <stdexcept>
#include <string>

namespace vk2l {

namespace {

using Kind = SettingControl;

// The zeros stand for the tick numbers and the bar's scale and maximum, which do not apply to a
// number box; the rounding is a filler too.
constexpr GameSettingRow number(const char* control, const char* readSection, const char* readKey, const char* defaultValue,
                                const char* writeSection, const char* writeKey)
{
    return {control, Kind::Number, readSection, readKey, defaultValue, 0, 0, 0, 0, ScaledRounding::TowardZero, writeSection, writeKey};
}

// Picks the pair of numbers from the kind: Channels gets 2 and 1, Bits 16 and 8, and any other
// kind 1 and 0. The same checked number is compared on loading and written on saving, so a ticked
// box loads back ticked.
constexpr GameSettingRow box(const char* control, Kind kind, const char* readSection, const char* readKey, const char* defaultValue,
                             const char* writeSection, const char* writeKey)
{
    const int checked = kind == Kind::Channels ? 2 : kind == Kind::Bits ? 16 : 1;
    const int unchecked = kind == Kind::Channels ? 1 : kind == Kind::Bits ? 8 : 0;
    return {control, kind, readSection, readKey, defaultValue, checked, unchecked, 0, 0, ScaledRounding::TowardZero, writeSection, writeKey};
}

constexpr GameSettingRow flag(const char* control, const char* readSection, const char* readKey, const char* defaultValue,
                              const char* writeSection, const char* writeKey)
{
    return box(control, Kind::Flag, readSection, readKey, defaultValue, writeSection, writeKey);
}

// scale is the number of bar steps per 1.0 of the file's value, and maximum is counted in steps.
// The latency bar, with scale 100 and maximum 500, starts at 0.5 × 100 = 50 and reaches 5.0; the
// time factor bar, with 1000 and 10000, starts at 1000 and reaches 10.0.
constexpr GameSettingRow bar(const char* control, const char* readSection, const char* readKey, const char* defaultValue, int scale,
                             int maximum, ScaledRounding rounding, const char* writeSection, const char* writeKey)
{
    return {control, Kind::Bar, readSection, readKey, defaultValue, 0, 0, scale, maximum, rounding, writeSection, writeKey};
}

// The array's size is fixed by gameSettingCount: a row too many does not compile, but a row too
// few leaves a zeroed row at the end, whose null control name would break the lookup. The "hz" row
// is written out in full because it is the one Text entry and has no builder.
constexpr std::array<GameSettingRow, gameSettingCount> rows{{
    number("Edit1", "Graphics", "gamePIXX", "800", "graphics", "gamePIXX"),
    number("Edit2", "Graphics", "gamePIXY", "600", "graphics", "gamePIXY"),
    number("ComboBox1", "Graphics", "gameBPP", "32", "graphics", "gameBPP"),
    flag("useAGPFlag", "Graphics", "useagpflag", "0", "graphics", "useagpflag"),
    flag("firstTimeFlag", "Graphics", "firsttimeflag", "0", "graphics", "firstTimeFlag"),
    flag("subtitleMode", "Graphics", "subtitlemode", "0", "graphics", "subtitleMode"),
    flag("showTutorials", "Graphics", "showtutorials", "0", "graphics", "showTutorials"),
    flag("autoLockOnAttacker", "Graphics", "autolockonattacker", "0", "graphics", "autoLockOnAttacker"),
    flag("bloodFlag", "Graphics", "bloodflag", "0", "graphics", "bloodFlag"),
    flag("quimbyFlag", "Graphics", "quimbyflag", "0", "graphics", "quimbyFlag"),
    bar("ScrollBar1", "Graphics", "GameBrightness", "0.8", 100, 100, ScaledRounding::NearestHalfEven, "graphics", "GameBrightness"),
    flag("gameRenderShadows", "Graphics", "gamerendershadows", "0", "graphics", "gameRenderShadows"),
    flag("reflectionFlag", "Graphics", "reflectionflag", "0", "graphics", "reflectionFlag"),
    flag("bumpMapFlag", "Graphics", "bumpmapflag", "0", "graphics", "bumpMapFlag"),
    flag("showVideoOptionsAtStartup", "Graphics", "showvideooptionsatstartup", "0", "graphics", "showVideoOptionsAtStartup"),
    flag("textureDetail", "Graphics", "texturedetail", "1", "graphics", "textureDetail"),
    box("Stereo", Kind::Channels, "Sound", "channels", "2", "sound", "Channels"),
    box("S16Bit", Kind::Bits, "sound", "bits", "16", "sound", "Bits"),
    {"hz", Kind::Text, "sound", "hz", "44100", 0, 0, 0, 0, ScaledRounding::TowardZero, "sound", "Hz"},
    flag("AccelEnabled", "sound", "accelenabled", "1", "sound", "AccelEnabled"),
    bar("ScrollBar2", "sound", "maxswlatency", "0.5", 100, 500, ScaledRounding::TowardZero, "sound", "MaxSwLatency"),
    flag("Mute", "sound", "mute", "1", "sound", "Mute"),
    flag("FilmGrainCheckBox", "HDR", "FilmGrain", "0", "HDR", "FilmGrain"),
    flag("DisplayHudCheat", "Cheats", "DisplayHudCheat", "0", "cheats", "DisplayHudCheat"),
    flag("GodModeCheat", "Cheats", "GodModecheat", "0", "cheats", "GodModeCheat"),
    flag("UnlimitedAmmoCheat", "Cheats", "UnlimitedAmmoCheat", "0", "cheats", "UnlimitedAmmoCheat"),
    bar("JvScrollBar1", "Cheats", "TimeFactor", "1.0", 1000, 10000, ScaledRounding::TowardZero, "cheats", "TimeFactor"),
}};

// Must name each index from 0 to 26 exactly once. An index left out would mean an entry that is
// never saved, and one given twice an entry saved twice.
constexpr std::array<std::size_t, gameSettingCount> writeOrder{
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
    21, 20, // "Mute" has always been written before "MaxSwLatency"
    22, 23, 24, 25, 26,
};

} // namespace

const std::array<GameSettingRow, gameSettingCount>& gameSettingRows() { return rows; }

const std::array<std::size_t, gameSettingCount>& gameSettingWriteOrder() { return writeOrder; }

std::size_t gameSettingIndex(std::string_view control)
{
    // The comparison is exact, including letter case: "Mute" gives 21, while "mute" matches no row
    // and throws.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (control == rows[i].control)
            return i;
    throw std::invalid_argument("no setting is shown by a control named " + std::string(control));
}

} // namespace vk2l
