/*
 * Builds the configuration page from the form's tables and moves setting values between its
 * controls and a GameSettingsValues. The helpers look up a control's table entry by name, create
 * the widget under that same name and apply its limits. The constructor calls them group by group,
 * since each group box must exist before it can be the parent of its controls. Afterwards values()
 * and showValues() walk the settings' rows and find each widget again by its object name, so a
 * name has to agree between the constructor, the form's tables and the rows.
 */
#include "app/configuration_page.h"

#include "app/form_layout.h"
#include "app/form_scroll_bar.h"
#include "app/text_conversion.h"
#include "app/typed_length_limit.h"
#include "views/configuration_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace vk2l {

namespace {

// The controls' captions, places and limits come from the form's table in the views layer, which
// the Win32 page reads too; the page creates them in the form's order, which is their Tab order.
const FormControl& control(const char* name) { return configurationControls()[gameSettingIndex(name)]; }

// The name serves twice: it picks the table entry and becomes the name by which values() and
// showValues() find the box.
QCheckBox* checkBox(QWidget* parent, const char* name)
{
    const FormControl& form = control(name);
    const FormRect& r = form.rect;
    auto* box = place<QCheckBox>(parent, name, form.caption, r.left, r.top, r.width, r.height);
    // An empty hint means no tooltip; the table marks it with an empty string, so the pointer
    // itself must not be null.
    if (*form.hint != '\0')
        box->setToolTip(form.hint);
    return box;
}

// The text given here is only what the field shows until showValues() fills it.
QLineEdit* numberEdit(QWidget* parent, const char* name, const char* text)
{
    const FormControl& form = control(name);
    const FormRect& r = form.rect;
    auto* edit = place<QLineEdit>(parent, name, r.left, r.top, r.width, r.height);
    edit->setText(text);
    new TypedLengthLimit(edit, form.typedLength);
    return edit;
}

// A combo box whose list is a set of suggestions: the player may type something else, and values()
// reads the text, not the index.
QComboBox* editableCombo(QWidget* parent, const char* name, const QString& text)
{
    const FormControl& form = control(name);
    const FormRect& r = form.rect;
    auto* combo = place<QComboBox>(parent, name, r.left, r.top, r.width, r.height);
    combo->setEditable(true);
    // Without this, pressing Enter would add the typed text to the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& item : form.items)
        combo->addItem(toQt(item));
    // Set after the items, because the first item added to an empty combo box becomes the current
    // one and would replace the text. As the box is editable, the text is shown even when no item
    // matches it.
    combo->setCurrentText(text);
    return combo;
}

// Positions run from 0 to form.maximum, both included. A maximum of 10, for example, gives 11
// positions.
QScrollBar* bar(QWidget* parent, const char* name)
{
    const FormControl& form = control(name);
    const FormRect& r = form.rect;
    QScrollBar* scrollBar = place<FormScrollBar>(parent, name, r.left, r.top, r.width, r.height);
    scrollBar->setRange(0, form.maximum);
    scrollBar->setSingleStep(1);
    // Qt's default page step is 10; with 1, a click beside the slider moves it a single position,
    // as an arrow does.
    scrollBar->setPageStep(1);
    scrollBar->setValue(0);
    return scrollBar;
}

// Takes the first box of the table that belongs to the group. A group missing from the table gives
// null, and its controls would then be created without a parent, outside the page.
QGroupBox* groupBox(QWidget* parent, FormGroup group)
{
    for (const FormGroupBox& box : configurationGroups()) {
        if (box.group != group)
            continue;
        auto* groupBox = place<QGroupBox>(parent, box.name, box.caption, box.rect.left, box.rect.top, box.rect.width,
                                          box.rect.height);
        if (*box.hint != '\0')
            groupBox->setToolTip(box.hint);
        return groupBox;
    }
    return nullptr;
}

QLabel* label(QWidget* parent, const char* name)
{
    // The name is wrapped in a string_view so that the characters are compared; two plain char
    // pointers would compare as addresses.
    for (const FormLabel& form : configurationLabels()) {
        if (std::string_view(form.name) == name)
            return place<QLabel>(parent, name, form.caption, form.rect.left, form.rect.top, form.rect.width, form.rect.height);
    }
    return nullptr;
}

// Returns null for a name the table lacks. The constructor uses its three buttons without a check,
// so each of their names must be in the table.
QPushButton* button(QWidget* parent, const char* name)
{
    for (const FormButton& form : configurationButtons()) {
        if (std::string_view(form.name) == name)
            return place<QPushButton>(parent, name, form.caption, form.rect.left, form.rect.top, form.rect.width,
                                      form.rect.height);
    }
    return nullptr;
}

} // namespace

// The order of these calls matters: moving a line changes where the Tab key goes next. The
// starting texts, such as 800 by 600, stand until the first showValues().
ConfigurationPage::ConfigurationPage(QWidget* parent) : QWidget(parent)
{
    setObjectName("TabSheet2");

    graphicsGroup = groupBox(this, FormGroup::Graphics);
    resolutionLabel = label(graphicsGroup, "Label5");
    widthEdit = numberEdit(graphicsGroup, "Edit1", "800");
    widthTimesLabel = label(graphicsGroup, "Label3");
    heightEdit = numberEdit(graphicsGroup, "Edit2", "600");
    heightTimesLabel = label(graphicsGroup, "Label4");
    colourDepthBox = editableCombo(graphicsGroup, "ComboBox1", "32");
    bumpMapFlag = checkBox(graphicsGroup, "bumpMapFlag");
    gameRenderShadows = checkBox(graphicsGroup, "gameRenderShadows");
    textureDetail = checkBox(graphicsGroup, "textureDetail");
    reflectionFlag = checkBox(graphicsGroup, "reflectionFlag");
    brightnessLabel = label(graphicsGroup, "Label6");
    showVideoOptionsAtStartup = checkBox(graphicsGroup, "showVideoOptionsAtStartup");
    brightnessBar = bar(graphicsGroup, "ScrollBar1");
    firstTimeFlag = checkBox(graphicsGroup, "firstTimeFlag");
    showTutorials = checkBox(graphicsGroup, "showTutorials");
    subtitleMode = checkBox(graphicsGroup, "subtitleMode");
    useAGPFlag = checkBox(graphicsGroup, "useAGPFlag");
    autoLockOnAttacker = checkBox(graphicsGroup, "autoLockOnAttacker");
    FilmGrainCheckBox = checkBox(graphicsGroup, "FilmGrainCheckBox");
    bloodFlag = checkBox(graphicsGroup, "bloodFlag");
    quimbyFlag = checkBox(graphicsGroup, "quimbyFlag");

    soundGroup = groupBox(this, FormGroup::Sound);
    Stereo = checkBox(soundGroup, "Stereo");
    S16Bit = checkBox(soundGroup, "S16Bit");
    frequencyLabel = label(soundGroup, "Label7");
    frequencyBox = editableCombo(soundGroup, "hz", "44100");
    AccelEnabled = checkBox(soundGroup, "AccelEnabled");
    Mute = checkBox(soundGroup, "Mute");
    latencyLabel = label(soundGroup, "Label8");
    latencyBar = bar(soundGroup, "ScrollBar2");

    cheatsGroup = groupBox(this, FormGroup::Cheats);
    DisplayHudCheat = checkBox(cheatsGroup, "DisplayHudCheat");
    GodModeCheat = checkBox(cheatsGroup, "GodModeCheat");
    UnlimitedAmmoCheat = checkBox(cheatsGroup, "UnlimitedAmmoCheat");
    timeFactorLabel = label(cheatsGroup, "Label2");
    resetTimeFactorButton = button(cheatsGroup, "Button8");
    timeFactorBar = bar(cheatsGroup, "JvScrollBar1");

    // These two belong to the page itself, not to a group box.
    reloadButton = button(this, "Button6");
    saveButton = button(this, "Button7");
    // Enter presses the focused button, as Space does (Qt leaves Enter to dialogs otherwise).
    for (QPushButton* button : {resetTimeFactorButton, reloadButton, saveButton})
        button->setAutoDefault(true);
}

// Each kind of control fills one field of its value and leaves the others at their defaults. The
// row for "ScrollBar1", for instance, finds brightnessBar and sets only position. Texts are passed
// on as typed, with no check that they are numbers.
GameSettingsValues ConfigurationPage::values() const
{
    GameSettingsValues values;
    const auto& rows = gameSettingRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The search goes down through the group boxes, which is why controls nested in them are
        // found from the page. A name without a widget gives null, every cast below then fails,
        // and the value keeps its defaults.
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

// The mirror of values(): the same casts, with the same field for each kind of control. Rows
// before a bar whose setter throws already show their new values, while those after it keep the
// old ones.
void ConfigurationPage::showValues(const GameSettingsValues& values, const BarSetter& setPosition)
{
    const auto& rows = gameSettingRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        QWidget* control = findChild<QWidget*>(rows[i].control);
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
