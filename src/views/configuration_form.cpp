/*
 * Holds the page's layout as constant tables, with the rules for loading, naming, checking and
 * saving its values. A row number ties the parts together: the same index picks a control, its
 * entry in gameSettingRows() and its value in GameSettingsValues, so these orders must agree.
 * Values are read from the game folder by settingsToShow(); saveSettings() looks for the file,
 * then checks the values, then writes through the session. limitTypedText() stands apart and works
 * on the text alone.
 */
#include "views/configuration_form.h"

#include "gamesettings/setting_input.h"
#include "platform/fs/file_ops.h"
#include "views/game_actions.h"
#include "views/window_texts.h"

#include <algorithm>

namespace vk2l {

namespace {

using Kind = FormControlKind;
using Group = FormGroup;

// The number edits differ in name and left edge only; the closing 0 and 4 are maximum and
// typedLength.
FormControl edit(const char* name, int left)
{
    return {name, Kind::NumberEdit, Group::Graphics, "", "", {left, 16, 41, 23}, {}, 0, 4};
}

FormControl combo(const char* name, Group group, int left, int width, std::vector<std::string> items)
{
    return {name, Kind::EditableCombo, group, "", "", {left, 16, width, 23}, std::move(items), 0, 0};
}

FormControl check(const char* name, Group group, const char* caption, int left, int top, int width, const char* hint = "")
{
    return {name, Kind::CheckBox, group, caption, hint, {left, top, width, 17}, {}, 0, 0};
}

// A bar fills maximum, the last but one member; swapped with typedLength it would leave the bar
// the range 0..0.
FormControl bar(const char* name, Group group, int left, int top, int width, int maximum)
{
    return {name, Kind::Bar, group, "", "", {left, top, width, 16}, {}, maximum, 0};
}

// In the order of gameSettingRows(): the form's own names, captions and places.
const std::array<FormControl, gameSettingCount> controls{{
    edit("Edit1", 136),
    edit("Edit2", 192),
    combo("ComboBox1", Group::Graphics, 248, 49, {"16", "32"}),
    check("useAGPFlag", Group::Graphics, "use AGP", 256, 176, 97),
    check("firstTimeFlag", Group::Graphics, "first time?", 8, 144, 97),
    check("subtitleMode", Group::Graphics, "\"use subtitles\"", 8, 176, 97),
    check("showTutorials", Group::Graphics, "\"show tutorials\"", 8, 160, 105, "Doesn't remove all of them"),
    check("autoLockOnAttacker", Group::Graphics, "auto lock on attacker", 8, 192, 137),
    check("bloodFlag", Group::Graphics, "blood?", 8, 208, 65),
    check("quimbyFlag", Group::Graphics, "quimby?", 8, 224, 97, "Green blood?"),
    bar("ScrollBar1", Group::Graphics, 8, 120, 377, 100),
    check("gameRenderShadows", Group::Graphics, "render shadows", 248, 48, 129),
    check("reflectionFlag", Group::Graphics, "draw reflections", 248, 72, 113),
    check("bumpMapFlag", Group::Graphics, "use bump maps", 8, 48, 121),
    check("showVideoOptionsAtStartup", Group::Graphics, "show startup video menu", 224, 96, 161,
          "No effect, game shows it anyway and resets it"),
    check("textureDetail", Group::Graphics, "texture detail high", 8, 72, 129),
    check("Stereo", Group::Sound, "Stereo", 8, 20, 73),
    check("S16Bit", Group::Sound, "16Bit", 96, 20, 57),
    combo("hz", Group::Sound, 248, 73, {"11025", "22050", "44100"}),
    check("AccelEnabled", Group::Sound, "Enable hardware acceleration", 8, 40, 193),
    bar("ScrollBar2", Group::Sound, 8, 88, 329, 500),
    check("Mute", Group::Sound, "Mute", 248, 40, 49),
    check("FilmGrainCheckBox", Group::Graphics, "use film grain", 256, 192, 97, "PS2.0 or PS3.0 only?"),
    check("DisplayHudCheat", Group::Cheats, "Display Hud Cheat", 8, 16, 193),
    check("GodModeCheat", Group::Cheats, "God Mode Cheat", 8, 32, 121),
    check("UnlimitedAmmoCheat", Group::Cheats, "Unlimited Ammo Cheat", 8, 48, 153),
    bar("JvScrollBar1", Group::Cheats, 8, 96, 329, 10000),
}};

const std::array<FormGroupBox, 3> groups{{
    {Group::Graphics, "GroupBox1", " Graphics ", "", {8, 8, 393, 249}},
    {Group::Sound, "GroupBox2", " Sound ", "", {416, 136, 345, 121}},
    {Group::Cheats, "GroupBox4", " Cheats ", "These have no effect?", {416, 8, 345, 121}},
}};

const std::vector<FormLabel> labels{
    {"Label5", Group::Graphics, "Resolution", {64, 20, 60, 15}},
    {"Label3", Group::Graphics, "x", {184, 24, 5, 15}},
    {"Label4", Group::Graphics, "x", {240, 24, 5, 15}},
    {"Label6", Group::Graphics, "Brightness", {8, 96, 60, 15}},
    {"Label7", Group::Sound, "Frequency", {176, 20, 57, 15}},
    {"Label8", Group::Sound, "Maximum software latency", {8, 64, 144, 15}},
    {"Label2", Group::Cheats, "Timefactor", {8, 72, 58, 15}},
};

// With a group, the place counts from that group's corner: Button8 at 264,64 in the box at 416,8
// lands at 680,72 on the page. Without one it is already the page's.
const std::array<FormButton, 3> buttons{{
    {"Button8", Group::Cheats, texts::resetTimeFactorCaption, {264, 64, 75, 25}},
    {"Button6", std::nullopt, texts::reloadCaption, {8, 376, 75, 25}},
    {"Button7", std::nullopt, texts::saveCaption, {96, 376, 75, 25}},
}};

// UTF-8 text as its characters' byte offsets, and the text's end.
std::vector<std::size_t> characterStarts(std::string_view text)
{
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    }
    // The extra entry makes the character count size() - 1 and gives the last character an end;
    // empty text yields just {0}.
    starts.push_back(text.size());
    return starts;
}

} // namespace

const std::array<FormControl, gameSettingCount>& configurationControls() { return controls; }
const std::array<FormGroupBox, 3>& configurationGroups() { return groups; }
const std::vector<FormLabel>& configurationLabels() { return labels; }
const std::array<FormButton, 3>& configurationButtons() { return buttons; }

std::optional<BarLabel> barLabelOf(std::size_t row)
{
    // Searches through barRow() rather than keeping a second table, so the two directions cannot
    // disagree.
    for (const BarLabel bar : {BarLabel::Brightness, BarLabel::Latency, BarLabel::TimeFactor}) {
        if (barRow(bar) == row)
            return bar;
    }
    return std::nullopt;
}

std::size_t barRow(BarLabel bar)
{
    switch (bar) {
    case BarLabel::Brightness: return gameSettingIndex("ScrollBar1");
    case BarLabel::Latency: return gameSettingIndex("ScrollBar2");
    case BarLabel::TimeFactor: break;
    }
    return gameSettingIndex("JvScrollBar1");
}

const char* barLabelName(BarLabel bar)
{
    switch (bar) {
    case BarLabel::Brightness: return "Label6";
    case BarLabel::Latency: return "Label8";
    case BarLabel::TimeFactor: break;
    }
    return "Label2";
}

std::string barLabelText(BarLabel bar, int position)
{
    switch (bar) {
    case BarLabel::Brightness: return brightnessLabel(position);
    case BarLabel::Latency: return latencyLabel(position);
    case BarLabel::TimeFactor: break;
    }
    return timeFactorLabel(position);
}

int clampedBarPosition(std::size_t row, int position)
{
    // A latency of 620 becomes 500 and -3 becomes 0. A row that is no bar has maximum 0 and yields
    // 0; a row past the table makes at() throw.
    return std::clamp(position, 0, controls.at(row).maximum);
}

std::optional<GameSettingsValues> settingsToShow(const std::filesystem::path& gameDir)
{
    const std::filesystem::path file = gameSettingsFile(gameDir);
    if (!fileExists(file))
        return std::nullopt;
    return readGameSettings(file);
}

std::optional<GameSettingsValues> reloadSettings(const LauncherSession& session)
{
    std::optional<GameSettingsValues> values = settingsToShow(session.state.GameDir);
    if (!values)
        session.player.error(texts::settingsNotFound);
    return values;
}

std::string settingFieldName(std::size_t row)
{
    const FormControl& control = controls.at(row);
    const std::string_view name = control.name;
    // These four controls have empty captions, so the caption at the end would leave their
    // messages without a name.
    if (name == "Edit1")
        return "Resolution width";
    if (name == "Edit2")
        return "Resolution height";
    if (name == "ComboBox1")
        return "Colour depth";
    if (name == "hz")
        return "Frequency";
    // A bar has no caption either and borrows its label's: the row of ScrollBar2 gives Latency,
    // then "Label8", then "Maximum software latency".
    if (const std::optional<BarLabel> bar = barLabelOf(row)) {
        for (const FormLabel& label : labels) {
            if (label.name == std::string_view(barLabelName(*bar)))
                return label.caption;
        }
    }
    return control.caption;
}

std::string unusableSettingText(std::size_t row, const std::string& given)
{
    return settingFieldName(row) + " takes " + settingInputRule(gameSettingRows().at(row)) + ", not \"" + given
         + "\"; nothing was written.";
}

bool saveSettings(LauncherSession& session, const GameSettingsValues& values)
{
    // "Save" edits the game's own file; it never creates one.
    if (!fileExists(gameSettingsFile(session.state.GameDir)))
        return false;
    // Checked whole before the first entry is written: a refused value leaves the file as it was.
    if (const std::optional<std::size_t> row = firstUnusableSetting(values)) {
        // One refused value is named per click, even if others are unusable too.
        session.player.error(unusableSettingText(*row, values[*row].text));
        return false;
    }
    // A false here is told to the player as another launcher holding the lock.
    if (!session.saveGameSettings(values)) {
        showBusy(session);
        return false;
    }
    session.player.information(texts::settingsSaved);
    return true;
}

// A maxLength of 0 drops every insertion, so a typedLength of 0, which stands for no limit, must
// not be passed on as it is.
TypedText limitTypedText(std::string_view before, std::string_view after, std::size_t maxLength)
{
    const std::vector<std::size_t> old = characterStarts(before);
    const std::vector<std::size_t> now = characterStarts(after);
    const std::size_t oldCount = old.size() - 1;
    const std::size_t newCount = now.size() - 1;
    const auto character = [](std::string_view text, const std::vector<std::size_t>& starts, std::size_t k) {
        return text.substr(starts[k], starts[k + 1] - starts[k]);
    };
    // The change kept a run of the old text at each end and put something new between them.
    const std::size_t common = std::min(oldCount, newCount);
    std::size_t head = 0;
    // Whole characters are compared, not bytes, so a cut never splits one. From "1024" to "10524"
    // the head is "10", 2 characters.
    while (head < common && character(before, old, head) == character(after, now, head))
        ++head;
    std::size_t tail = 0;
    // The bound keeps the tail from counting characters the head already took. From "11" to "111"
    // the head is 2 and the tail must stay 0; a tail of 2 would make kept 4, more than the 3 new
    // characters, and newCount - kept would wrap round.
    while (tail < common - head
           && character(before, old, oldCount - 1 - tail) == character(after, now, newCount - 1 - tail))
        ++tail;
    const std::size_t kept = head + tail;
    // The test guards the unsigned subtraction: a kept "10240" with a limit of 4 gives room 0, not
    // a huge number.
    const std::size_t room = maxLength > kept ? maxLength - kept : 0;
    // A plain deletion inserts nothing, so it passes even when the text left is longer than the
    // limit.
    if (newCount - kept <= room)
        return {std::string(after), head + (newCount - kept), false};
    // Keeps the head and the first room inserted characters, then joins the tail. Pasting "555"
    // into "10" after the 1 gives "15550"; with a limit of 4, kept is 2 and room is 2, so "155"
    // and "0" make "1550" with the cursor at 3.
    std::string text(after.substr(0, now[head + room]));
    text += after.substr(now[newCount - tail]);
    return {text, head + room, true};
}

} // namespace vk2l
