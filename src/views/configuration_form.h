#pragma once

#include "gamesettings/game_settings.h"
#include "session/launcher_session.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vk2l {

// The second page, "VK2 Configuration": 27 controls over the entries of the game's settings file
// (system\morva.ini in the game folder), the three bars' labels, "Reset to 1.0", Reload and Save.

// A rectangle of the form, in its 96-DPI pixels, relative to the control's group box.
struct FormRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

enum class FormControlKind { NumberEdit, EditableCombo, CheckBox, Bar };
enum class FormGroup { Graphics, Sound, Cheats };

// One control of the page, indexed like gameSettingRows(): its form name (how tests and the
// settings' rows find it), its kind, caption (check boxes), tool tip, place, combo items and
// bar maximum, and the longest text the player may type (edits).
struct FormControl {
    const char* name;
    FormControlKind kind;
    FormGroup group;
    const char* caption;          // check boxes; empty for the others
    const char* hint;             // the tool tip, or empty
    FormRect rect;
    std::vector<std::string> items; // an editable combo's items
    int maximum = 0;              // a bar's range is 0..maximum; its steps are 1
    int typedLength = 0;          // a number edit: what the player may type (4); 0 for no limit
};
const std::array<FormControl, gameSettingCount>& configurationControls();

// The page's other parts, for the window to place: the three groups (caption, rect on the page,
// tool tip), the labels (name, caption, rect in its group) and the three buttons.
struct FormGroupBox {
    FormGroup group;
    const char* name;
    const char* caption;
    const char* hint;
    FormRect rect;
};
const std::array<FormGroupBox, 3>& configurationGroups();
struct FormLabel {
    const char* name;
    FormGroup group;
    const char* caption;
    FormRect rect;
};
// "Resolution", the two "x", "Brightness", "Frequency", "Maximum software latency", "Timefactor".
const std::vector<FormLabel>& configurationLabels();

// "Reset to 1.0" (in the cheats group), "Reload" and "Save" (on the page).
struct FormButton {
    const char* name;
    std::optional<FormGroup> group; // nothing: placed on the page itself
    const char* caption;
    FormRect rect;
};
const std::array<FormButton, 3>& configurationButtons();

// The labels that follow the three bars, by the bar's row, and their text for a position:
// "Brightness : 80%", "Maximum software latency : 0.500", "Timefactor : 1.000". Before the bar
// first moves the label shows its caption alone.
enum class BarLabel { Brightness, Latency, TimeFactor };
std::optional<BarLabel> barLabelOf(std::size_t row);
std::size_t barRow(BarLabel bar);
const char* barLabelName(BarLabel bar); // "Label6", "Label8", "Label2"
std::string barLabelText(BarLabel bar, int position);
// The position a bar takes for a value: within 0..its maximum, as a scroll bar or a track bar
// limits it. The label follows the position taken, not the value asked for.
int clampedBarPosition(std::size_t row, int position);

// "Reset to 1.0": the time factor bar's position.
inline constexpr int resetTimeFactorPosition = 1000;

// What the page shows before any load: initialGameSettings().

// Start-up and "Reload": the values of the game's settings file, or nothing when there is none
// (start-up then keeps what the page shows; "Reload" says texts::settingsNotFound in an error box,
// which reloadSettings shows through the player).
std::optional<GameSettingsValues> settingsToShow(const std::filesystem::path& gameDir);
std::optional<GameSettingsValues> reloadSettings(const LauncherSession& session);

// What the page calls the control of a row in its messages: "Resolution width", "Colour depth",
// "Frequency", a check box's caption, a bar's label.
std::string settingFieldName(std::size_t row);

// "Save": the page's values written to the game's own file (it never creates one: without it,
// nothing happens), then texts::settingsSaved; another launcher holding the lock gets its box.
// A value the game cannot use (the rules of vk2l-cli's "settings set": a resolution from 1 to
// 9999, a depth of 16 or 32, a whole number of hertz) is refused before the file is touched,
// with an error box naming the field and what it takes: unusableSettingText. False then, and
// when nothing was written for another reason.
bool saveSettings(LauncherSession& session, const GameSettingsValues& values);
std::string unusableSettingText(std::size_t row, const std::string& given);

// The edits' typed-length rule, as a Windows edit keeps its limit: it limits what the player
// types, pastes or drops, never the text the program puts in (a file may hold "10240", and the
// page must show and save it whole). A change of the player's from before to after is cut to
// the room left: the characters inserted beyond the limit are dropped, what he kept of the text
// stays, even when it alone is longer. Counted in characters (UTF-8 code points).
struct TypedText {
    std::string text;
    std::size_t cursor = 0; // in characters, where the cut insertion ends
    bool cut = false;
};
TypedText limitTypedText(std::string_view before, std::string_view after, std::size_t maxLength);

} // namespace vk2l
