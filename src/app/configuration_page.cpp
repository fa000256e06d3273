/*
 * Builds the configuration page from fixed positions and moves values between its controls and the
 * settings' rows. The constructor gives each control an object name, and values() and showValues()
 * later look the controls up by the names in gameSettingRows(), so those names are the link
 * between page and file format. The type of the control found decides whether a row's text, tick
 * or position is used. The page neither reads nor writes the file; the window does that and passes
 * the values in and out.
 */
#include "app/configuration_page.h"

#include "app/form_layout.h"
#include "app/form_scroll_bar.h"
#include "app/text_conversion.h"
#include "app/typed_length_limit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace vk2l {

namespace {

// Height is the same 17 for every box; a null hint leaves the box without a tool tip.
QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                    const char* hint = nullptr)
{
    auto* box = place<QCheckBox>(parent, name, caption, left, top, width, 17);
    if (hint != nullptr)
        box->setToolTip(hint);
    return box;
}

// The top, width and height are fixed for the resolution row, so callers choose only the left
// edge. The starting text is set before the length limit is attached.
QLineEdit* numberEdit(QWidget* parent, const char* name, const char* text, int left)
{
    auto* edit = place<QLineEdit>(parent, name, left, 16, 41, 23);
    edit->setText(text);
    new TypedLengthLimit(edit, 4);
    return edit;
}

QComboBox* editableCombo(QWidget* parent, const char* name, int left, int width, const QStringList& items,
                         const QString& text)
{
    auto* combo = place<QComboBox>(parent, name, left, 16, width, 23);
    // Must come before setCurrentText: a combo box that is not editable only selects a matching
    // item and ignores other text.
    combo->setEditable(true);
    // Keeps Enter from adding typed text to the list; the typed text is still the current text,
    // which values() reads.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    combo->setCurrentText(text);
    return combo;
}

// Positions run from 0 to maximum, both included, so maximum 100 gives 101 positions. Both steps
// are 1, so a click beside the slider moves no further than one on an arrow.
QScrollBar* bar(QWidget* parent, const char* name, int left, int top, int width, int maximum)
{
    QScrollBar* scrollBar = place<FormScrollBar>(parent, name, left, top, width, 16);
    // The range is set before any value, since Qt clamps a value to the range in force.
    scrollBar->setRange(0, maximum);
    scrollBar->setSingleStep(1);
    scrollBar->setPageStep(1);
    scrollBar->setValue(0);
    return scrollBar;
}

} // namespace

ConfigurationPage::ConfigurationPage(QWidget* parent) : QWidget(parent)
{
    setObjectName("TabSheet2");

    // Controls placed in a group have it as their parent, so their coordinates count from the
    // group's corner, not the page's.
    graphicsGroup = place<QGroupBox>(this, "GroupBox1", " Graphics ", 8, 8, 393, 249);
    resolutionLabel = place<QLabel>(graphicsGroup, "Label5", "Resolution", 64, 20, 60, 15);
    // The starting texts here and below show until showValues replaces them, which does not happen
    // while the settings file is missing.
    widthEdit = numberEdit(graphicsGroup, "Edit1", "800", 136);
    widthTimesLabel = place<QLabel>(graphicsGroup, "Label3", "x", 184, 24, 5, 15);
    heightEdit = numberEdit(graphicsGroup, "Edit2", "600", 192);
    heightTimesLabel = place<QLabel>(graphicsGroup, "Label4", "x", 240, 24, 5, 15);
    colourDepthBox = editableCombo(graphicsGroup, "ComboBox1", 248, 49, {"16", "32"}, "32");
    // The second argument is the object name used for the row lookup, so renaming it there alone
    // would cut the box off from its setting.
    bumpMapFlag = checkBox(graphicsGroup, "bumpMapFlag", "use bump maps", 8, 48, 121);
    gameRenderShadows = checkBox(graphicsGroup, "gameRenderShadows", "render shadows", 248, 48, 129);
    textureDetail = checkBox(graphicsGroup, "textureDetail", "texture detail high", 8, 72, 129);
    reflectionFlag = checkBox(graphicsGroup, "reflectionFlag", "draw reflections", 248, 72, 113);
    brightnessLabel = place<QLabel>(graphicsGroup, "Label6", "Brightness", 8, 96, 60, 15);
    showVideoOptionsAtStartup = checkBox(graphicsGroup, "showVideoOptionsAtStartup", "show startup video menu", 224, 96,
                                         161, "No effect, game shows it anyway and resets it");
    brightnessBar = bar(graphicsGroup, "ScrollBar1", 8, 120, 377, 100);
    firstTimeFlag = checkBox(graphicsGroup, "firstTimeFlag", "first time?", 8, 144, 97);
    showTutorials = checkBox(graphicsGroup, "showTutorials", "\"show tutorials\"", 8, 160, 105, "Doesn't remove all of them");
    subtitleMode = checkBox(graphicsGroup, "subtitleMode", "\"use subtitles\"", 8, 176, 97);
    useAGPFlag = checkBox(graphicsGroup, "useAGPFlag", "use AGP", 256, 176, 97);
    autoLockOnAttacker = checkBox(graphicsGroup, "autoLockOnAttacker", "auto lock on attacker", 8, 192, 137);
    FilmGrainCheckBox = checkBox(graphicsGroup, "FilmGrainCheckBox", "use film grain", 256, 192, 97, "PS2.0 or PS3.0 only?");
    bloodFlag = checkBox(graphicsGroup, "bloodFlag", "blood?", 8, 208, 65);
    quimbyFlag = checkBox(graphicsGroup, "quimbyFlag", "quimby?", 8, 224, 97, "Green blood?");

    soundGroup = place<QGroupBox>(this, "GroupBox2", " Sound ", 416, 136, 345, 121);
    Stereo = checkBox(soundGroup, "Stereo", "Stereo", 8, 20, 73);
    S16Bit = checkBox(soundGroup, "S16Bit", "16Bit", 96, 20, 57);
    frequencyLabel = place<QLabel>(soundGroup, "Label7", "Frequency", 176, 20, 57, 15);
    // The object name differs from the member's name; the lookup goes by "hz".
    frequencyBox = editableCombo(soundGroup, "hz", 248, 73, {"11025", "22050", "44100"}, "44100");
    AccelEnabled = checkBox(soundGroup, "AccelEnabled", "Enable hardware acceleration", 8, 40, 193);
    Mute = checkBox(soundGroup, "Mute", "Mute", 248, 40, 49);
    latencyLabel = place<QLabel>(soundGroup, "Label8", "Maximum software latency", 8, 64, 144, 15);
    // The third number of a bar call is its width and the last its highest position: this one is
    // 329 wide and runs to 500.
    latencyBar = bar(soundGroup, "ScrollBar2", 8, 88, 329, 500);

    cheatsGroup = place<QGroupBox>(this, "GroupBox4", " Cheats ", 416, 8, 345, 121);
    cheatsGroup->setToolTip("These have no effect?");
    DisplayHudCheat = checkBox(cheatsGroup, "DisplayHudCheat", "Display Hud Cheat", 8, 16, 193);
    GodModeCheat = checkBox(cheatsGroup, "GodModeCheat", "God Mode Cheat", 8, 32, 121);
    UnlimitedAmmoCheat = checkBox(cheatsGroup, "UnlimitedAmmoCheat", "Unlimited Ammo Cheat", 8, 48, 153);
    timeFactorLabel = place<QLabel>(cheatsGroup, "Label2", "Timefactor", 8, 72, 58, 15);
    resetTimeFactorButton = place<QPushButton>(cheatsGroup, "Button8", "Reset &to 1.0", 264, 64, 75, 25);
    // The reset button moves this bar to 1000, so the full 10000 is ten times the normal factor.
    timeFactorBar = bar(cheatsGroup, "JvScrollBar1", 8, 96, 329, 10000);

    reloadButton = place<QPushButton>(this, "Button6", "&Reload", 8, 376, 75, 25);
    saveButton = place<QPushButton>(this, "Button7", "&Save", 96, 376, 75, 25);
    // Enter presses the focused button, as Space does (Qt leaves Enter to dialogs otherwise).
    for (QPushButton* button : {resetTimeFactorButton, reloadButton, saveButton})
        button->setAutoDefault(true);
}

// Fills one field per row and leaves the others at their defaults. Text is taken as typed, with no
// check that a number is valid.
GameSettingsValues ConfigurationPage::values() const
{
    GameSettingsValues values;
    const auto& rows = gameSettingRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The search goes through all descendants, which is needed because the controls sit inside
        // the groups. If no control has the name, the casts all give null and the row keeps its
        // default value.
        QWidget* control = findChild<QWidget*>(rows[i].control);
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            values[i].text = fromQt(edit->text());
        else if (auto* combo = qobject_cast<QComboBox*>(control))
            values[i].text = fromQt(combo->currentText());
        else if (auto* box = qobject_cast<QCheckBox*>(control))
            values[i].checked = box->isChecked();
        else if (auto* scrollBar = qobject_cast<QScrollBar*>(control))
            values[i].position = scrollBar->value();
    }
    return values;
}

// Goes through the rows in order. An exception from the setter leaves the earlier controls changed
// and the later ones as they were.
void ConfigurationPage::showValues(const GameSettingsValues& values, const BarSetter& setPosition)
{
    const auto& rows = gameSettingRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        QWidget* control = findChild<QWidget*>(rows[i].control);
        // The same choice by control type as in values(), so a new kind of control needs a branch
        // in both.
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->setText(toQt(values[i].text));
        else if (auto* combo = qobject_cast<QComboBox*>(control))
            combo->setCurrentText(toQt(values[i].text));
        else if (auto* box = qobject_cast<QCheckBox*>(control))
            box->setChecked(values[i].checked);
        else if (auto* scrollBar = qobject_cast<QScrollBar*>(control))
            setPosition(scrollBar, values[i].position);
    }
}

} // namespace vk2l
