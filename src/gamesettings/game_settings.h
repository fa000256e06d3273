#pragma once

#include "gamesettings/game_setting_rows.h"

#include <array>
#include <filesystem>
#include <string>

namespace vk2l {

// What one control of the configuration page shows: the text of an edit or combo box, the tick
// of a check box, the position of a bar.
struct SettingValue {
    std::string text;
    bool checked = false;
    int position = 0;

    bool operator==(const SettingValue&) const = default;
};

// Indexed like gameSettingRows().
using GameSettingsValues = std::array<SettingValue, gameSettingCount>;

// GameDir + "\system\morva.ini": the settings file the game itself reads.
std::filesystem::path gameSettingsFile(const std::filesystem::path& gameDir);

// What the page shows before any load: 800 × 600 at 32 bits, frequency "44100", every box
// unticked, every bar at 0.
GameSettingsValues initialGameSettings();

// The 27 entries of the file, each missing or unreadable one as its row's default. A missing
// file gives every default; the page does not load one.
GameSettingsValues readGameSettings(const std::filesystem::path& iniPath);

// Which of the 27 entries the file holds under the name the page reads it by, whatever their text;
// the page shows its default for the others. A missing file holds none.
std::array<bool, gameSettingCount> gameSettingsInFile(const std::filesystem::path& iniPath);

// Writes the 27 entries in gameSettingWriteOrder(), each one reaching the file at once. Raises
// "'<text>' is not a valid integer value" for a resolution or colour depth that is not a whole
// number, or "Unable to write to <iniPath>"; the entries written before the failing one stay
// written.
void writeGameSettings(const std::filesystem::path& iniPath, const GameSettingsValues& values);

// A bar's position for the text of its entry, or for the row's default when the text is not a
// number. Rounding and truncation work on the decimal digits as written, so that every value the
// launcher writes (position ÷ scale) loads back to the same position.
int barPosition(const GameSettingRow& row, const std::string& text);

// The three bars' labels: "Brightness : 80%", "Maximum software latency : 0.500",
// "Timefactor : 1.000".
std::string brightnessLabel(int position);
std::string latencyLabel(int position);
std::string timeFactorLabel(int position);

} // namespace vk2l
