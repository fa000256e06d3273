/*
 * Moves the configuration page's values between memory and the game's settings file. Loading and
 * saving both walk the row table and switch on the kind of control, which decides whether the
 * text, the tick or the position of a SettingValue is used. Loading goes in table order with the
 * read names, saving in the separate write order with the write names. Bars are converted by
 * barPosition on the way in and by a division on the way out.
 */
#include "gamesettings/game_settings.h"

#include "gamesettings/ini_file.h"
#include "gamesettings/number_text.h"
#include "platform/paths/launcher_path.h"

namespace vk2l {

namespace {

// Counts the divisions by ten until 1 is left: 100 gives 2 and 1000 gives 3. Any scale of 1 or
// less, such as the 0 in rows that are not bars, gives 0.
int powerOfTen(int scale)
{
    int power = 0;
    for (; scale > 1; scale /= 10)
        ++power;
    return power;
}

int defaultNumber(const GameSettingRow& row) { return parseInteger(row.defaultValue).value_or(0); }

} // namespace

std::filesystem::path gameSettingsFile(const std::filesystem::path& gameDir)
{
    return below(gameDir, LauncherPath("system\\morva.ini"));
}

GameSettingsValues initialGameSettings()
{
    // Value-initialised, so boxes start unticked and bars at 0. The four names below must exist in
    // the row table, or gameSettingIndex throws.
    GameSettingsValues values{};
    values[gameSettingIndex("Edit1")].text = "800";
    values[gameSettingIndex("Edit2")].text = "600";
    values[gameSettingIndex("ComboBox1")].text = "32";
    values[gameSettingIndex("hz")].text = "44100";
    return values;
}

int barPosition(const GameSettingRow& row, const std::string& text)
{
    std::optional<DecimalNumber> number = parseDecimal(text);
    // Falls back twice: to the row's default, then to an empty number should that not parse
    // either. For the brightness row, the text "0.8" with scale 100 becomes position 80.
    if (!number)
        number = parseDecimal(row.defaultValue);
    return scaledPosition(number.value_or(DecimalNumber{}), powerOfTen(row.barScale), row.barRounding, row.barMaximum);
}

GameSettingsValues readGameSettings(const std::filesystem::path& iniPath)
{
    TIniFile file(iniPath);
    GameSettingsValues values{};
    for (std::size_t i = 0; i < gameSettingCount; ++i) {
        const GameSettingRow& row = gameSettingRows()[i];
        SettingValue& value = values[i];
        switch (row.kind) {
        case SettingControl::Number:
            value.text = std::to_string(file.ReadInteger(row.readSection, row.readKey, defaultNumber(row)));
            break;
        case SettingControl::Text:
            value.text = file.ReadString(row.readSection, row.readKey, row.defaultValue);
            break;
        case SettingControl::Flag:
        case SettingControl::Channels:
        case SettingControl::Bits:
            // Only the exact number ticks the box: a flag stored as 2 loads as unticked. A missing
            // or unreadable entry is judged by the default, so "Mute", whose default is "1", then
            // loads as ticked.
            value.checked = file.ReadInteger(row.readSection, row.readKey, defaultNumber(row)) == row.checkedNumber;
            break;
        case SettingControl::Bar:
            value.position = barPosition(row, file.ReadString(row.readSection, row.readKey, row.defaultValue));
            break;
        }
    }
    return values;
}

std::array<bool, gameSettingCount> gameSettingsInFile(const std::filesystem::path& iniPath)
{
    // A missing entry gives the default, a present one its text: two defaults that differ tell
    // which it was, whatever the entry holds.
    TIniFile file(iniPath);
    std::array<bool, gameSettingCount> present{};
    for (std::size_t i = 0; i < gameSettingCount; ++i) {
        const GameSettingRow& row = gameSettingRows()[i];
        // An entry that holds "a" fails the first comparison but passes the second, since it is
        // not "b". A missing one returns "a" and then "b", and fails both.
        present[i] = file.ReadString(row.readSection, row.readKey, "a") != "a"
                  || file.ReadString(row.readSection, row.readKey, "b") != "b";
    }
    return present;
}

void writeGameSettings(const std::filesystem::path& iniPath, const GameSettingsValues& values)
{
    TIniFile file(iniPath);
    for (const std::size_t i : gameSettingWriteOrder()) {
        const GameSettingRow& row = gameSettingRows()[i];
        const SettingValue& value = values[i];
        switch (row.kind) {
        case SettingControl::Number:
            // The text is converted before anything is written, so a bad number leaves this entry
            // in the file as it was.
            file.WriteInteger(row.writeSection, row.writeKey, StrToInt(value.text));
            break;
        case SettingControl::Text:
            file.WriteString(row.writeSection, row.writeKey, value.text);
            break;
        case SettingControl::Flag:
            file.WriteBool(row.writeSection, row.writeKey, value.checked);
            break;
        case SettingControl::Channels:
        case SettingControl::Bits:
            file.WriteInteger(row.writeSection, row.writeKey, value.checked ? row.checkedNumber : row.uncheckedNumber);
            break;
        case SettingControl::Bar:
            // The cast keeps the fraction: position 80 with scale 100 is written as 0.8, where
            // whole-number division would give 0.
            file.WriteFloat(row.writeSection, row.writeKey, static_cast<double>(value.position) / row.barScale);
            break;
        }
    }
}

std::string brightnessLabel(int position) { return "Brightness : " + std::to_string(position) + "%"; }

// One step of this bar is a hundredth, so times 10 gives thousandths: position 50 becomes 500 and
// shows as "0.500". The LL suffix makes the product a long long.
std::string latencyLabel(int position) { return "Maximum software latency : " + thousandthsText(position * 10LL); }

std::string timeFactorLabel(int position) { return "Timefactor : " + thousandthsText(position); }

} // namespace vk2l
