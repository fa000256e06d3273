// Any bytes as the game's settings file (system\morva.ini), through the configuration page's load
// and "Save". The input is a byte that picks an entry and its tick, a line that is typed into it,
// and the file.
//
// - Save without a change: the page shows the same after a load of what was saved, a second such
//   save keeps every byte, and every key the page does not write reads as before. Each entry as
//   the terminal front end shows it reads back as the same value.
// - Set an entry, save, load: the entry holds what was set (a number as the number the text
//   holds), every other entry and every other key reads as before. What cannot be saved fails
//   with the page's own message.

#include "fuzz_support.h"
#include "gamesettings/game_settings.h"
#include "gamesettings/profile_text.h"
#include "gamesettings/setting_text.h"
#include "platform/errors/launcher_error.h"
#include "platform/paths/native_path.h"
#include "platform/text/ascii_case.h"

#include <optional>

namespace {

namespace fs = std::filesystem;
using namespace vk2l;
using namespace vk2l::fuzz;

// The blanks of the profile reader, which ignores them around names.
constexpr std::string_view blanks(" \t\v\f\x1A", 5);

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool writtenByThePage(std::string_view section, std::string_view key)
{
    for (const GameSettingRow& row : gameSettingRows()) {
        if (equalsIgnoringCase(trimmed(section), row.writeSection) && equalsIgnoringCase(trimmed(key), row.writeKey))
            return true;
    }
    return false;
}

// Every key of the file that the page does not write reads the same after the save. The names to
// ask for are taken roughly from the file's lines; a name the reader does not see is simply found
// in neither.
void checkOtherKeys(const std::string& before, const std::string& after)
{
    constexpr std::size_t most = 16;
    std::vector<std::string_view> sections{"graphics", "sound", "HDR", "cheats"};
    std::vector<std::string_view> keys;
    std::string_view rest = before;
    while (!rest.empty() && (sections.size() < most || keys.size() < most)) {
        const std::size_t end = std::min(rest.find_first_of("\r\n"), rest.size());
        const std::string_view line = trimmed(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (line.starts_with('[') && line.rfind(']') != std::string_view::npos && sections.size() < most)
            sections.push_back(line.substr(1, line.rfind(']') - 1));
        if (line.find('=') != std::string_view::npos && keys.size() < most)
            keys.push_back(line.substr(0, line.find('=')));
    }
    const ProfileText old(before);
    const ProfileText now(after);
    for (const std::string_view section : sections) {
        for (const std::string_view key : keys) {
            if (!writtenByThePage(section, key))
                FUZZ_REQUIRE(old.find(section, key) == now.find(section, key),
                             "a key the page does not write is kept: [" + std::string(section) + "] " + std::string(key));
        }
    }
}

std::string differences(const GameSettingsValues& a, const GameSettingsValues& b)
{
    std::string rows;
    for (std::size_t i = 0; i < gameSettingCount; ++i) {
        if (!(a[i] == b[i]))
            rows += std::string(gameSettingRows()[i].control) + " (" + settingText(gameSettingRows()[i], a[i]) + " / "
                  + settingText(gameSettingRows()[i], b[i]) + ") ";
    }
    return rows;
}

// What the player puts into the row's control: the typed text into an edit or combo box, a tick,
// or a bar position (the typed text as the terminal front end takes it, when it can).
SettingValue entered(const GameSettingRow& row, const std::string& typed, bool tick)
{
    SettingValue value;
    switch (row.kind) {
    case SettingControl::Number:
    case SettingControl::Text:
        value.text = typed;
        break;
    case SettingControl::Flag:
    case SettingControl::Channels:
    case SettingControl::Bits:
        value.checked = tick;
        break;
    case SettingControl::Bar:
        if (const std::optional<SettingValue> fromText = settingFromText(row, typed)) {
            FUZZ_REQUIRE(fromText->position >= 0 && fromText->position <= row.barMaximum, "a typed number fits the bar: " + typed);
            value = *fromText;
        } else {
            value.position = static_cast<int>(typed.size() * 7919 % static_cast<std::size_t>(row.barMaximum + 1));
        }
        break;
    }
    return value;
}

// The message a save of the value must fail with, if any.
std::optional<std::string> saveFailure(const GameSettingRow& row, const SettingValue& value, const fs::path& file)
{
    if (row.kind == SettingControl::Number && !parseInteger(value.text))
        return "'" + value.text + "' is not a valid integer value";
    if (row.kind == SettingControl::Text && value.text.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
        return "Unable to write to " + pathText(file);
    return std::nullopt;
}

// What a load shows after the value was saved.
SettingValue loadedBack(const GameSettingRow& row, SettingValue value)
{
    if (row.kind == SettingControl::Number)
        value.text = std::to_string(*parseInteger(value.text));
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    InputFields fields(data, size);
    const unsigned char choice = fields.byte();
    const std::string typed(fields.line());
    const std::string original(fields.rest());
    static const fs::path file = sandbox() / "morva.ini";
    writeFile(file, original);

    const GameSettingsValues loaded = readGameSettings(file);
    for (std::size_t i = 0; i < gameSettingCount; ++i) {
        // What the terminal front end shows of an entry, given back, is the same value.
        const GameSettingRow& row = gameSettingRows()[i];
        FUZZ_REQUIRE(settingFromText(row, settingText(row, loaded[i])) == loaded[i],
                     std::string(row.control) + " shown as " + settingText(row, loaded[i]) + " reads back otherwise");
    }
    writeGameSettings(file, loaded);
    const std::string saved = readFile(file);
    checkOtherKeys(original, saved);
    const GameSettingsValues reloaded = readGameSettings(file);
    FUZZ_REQUIRE(reloaded == loaded, "a save without change loads as it was: " + differences(loaded, reloaded));
    writeGameSettings(file, reloaded);
    FUZZ_REQUIRE(readFile(file) == saved, "a second save without change keeps every byte");

    const std::size_t row = choice % gameSettingCount;
    const GameSettingRow& setting = gameSettingRows()[row];
    GameSettingsValues changed = reloaded;
    changed[row] = entered(setting, typed, choice / gameSettingCount % 2 == 1);
    const std::optional<std::string> failure = saveFailure(setting, changed[row], file);
    try {
        writeGameSettings(file, changed);
        FUZZ_REQUIRE(!failure, std::string(setting.control) + " saved although it should fail with " + failure.value_or(""));
    } catch (const LauncherError& error) {
        // The message is a C string: a typed zero byte ends it.
        FUZZ_REQUIRE(failure && std::string_view(error.what()) == failure->c_str(), std::string(setting.control) + " failed with: " + error.what());
        return 0;
    }
    GameSettingsValues expected = reloaded;
    expected[row] = loadedBack(setting, changed[row]);
    const GameSettingsValues after = readGameSettings(file);
    FUZZ_REQUIRE(after == expected, "a load gives what was set and every other entry as it was: " + differences(expected, after));
    checkOtherKeys(saved, readFile(file));
    return 0;
}
