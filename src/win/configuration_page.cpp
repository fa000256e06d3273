/*
 * Builds the settings page from the form's tables, places its controls at the window's DPI and
 * moves values between them and GameSettingsValues. One row number ties these together: entry n of
 * configurationControls() is held in settings_[n], has the control ID settingId + n and exchanges
 * values[n]. create has to come first, since the other methods work on the controls it makes.
 * Reload and Save leave the page through onReload and onSave, and WM_SIZE starts layOut.
 */
#include "win/configuration_page.h"

#include "views/configuration_form.h"
#include "views/window_texts.h"
#include "win/dpi.h"

#include <algorithm>
#include <cstring>

namespace vk2l::win {

namespace {

// Moves a rectangle from its group's coordinates to the page's, then scales. The edges are scaled
// rather than the width and height, so two controls that share an edge in the form still share it
// in pixels at any DPI.
RECT onPage(const FormRect& rect, const FormRect& group, UINT dpi)
{
    const int left = group.left + rect.left;
    const int top = group.top + rect.top;
    return {scaled(left, dpi), scaled(top, dpi), scaled(left + rect.width, dpi), scaled(top + rect.height, dpi)};
}

// A group that the form does not list falls back to the first one's rectangle; the list must not
// be empty.
const FormRect& groupRect(FormGroup group)
{
    for (const FormGroupBox& box : configurationGroups())
        if (box.group == group)
            return box.rect;
    return configurationGroups()[0].rect;
}

// Where a label's row ends: 8 pixels before the first control or button of its group to its
// right that shares its height, else 8 pixels before the group's edge (96-DPI form pixels).
int roomRightOf(const FormLabel& label)
{
    // All in the group's own coordinates, so only entries of the label's group can be compared
    // with it.
    const FormRect& own = label.rect;
    int right = groupRect(label.group).width - 8;
    const auto take = [&](const FormRect& other) {
        // Rows that merely touch do not count: a label with top 10 and height 20 ends at 30, and a
        // control with top 30 is on the next row. On the same row, a control at left 200 brings
        // the end to 192.
        const bool sameRow = other.top < own.top + own.height && own.top < other.top + other.height;
        if (sameRow && other.left >= own.left + own.width)
            right = std::min(right, other.left - 8);
    };
    for (const FormControl& control : configurationControls())
        if (control.group == label.group)
            take(control.rect);
    for (const FormButton& button : configurationButtons())
        if (button.group == label.group)
            take(button.rect);
    return right;
}

} // namespace

void ConfigurationPage::create(HWND parent, int id)
{
    createPane(parent, L"", WS_CHILD | WS_CLIPCHILDREN, 0, id);
    const auto& controls = configurationControls();
    // Made in the form's order of entries, which is the page's Tab order.
    for (std::size_t row = 0; row < controls.size(); ++row) {
        const FormControl& form = controls[row];
        // settings_ has gameSettingCount places and the row is not checked, so the form may list
        // no more controls than that. Each row gets exactly one of the four pointers, and the
        // other methods tell its kind by which one is set.
        Setting& setting = settings_[row];
        const int controlId = settingId + static_cast<int>(row);
        switch (form.kind) {
        case FormControlKind::NumberEdit:
            setting.edit = std::make_unique<Edit>();
            setting.edit->create(hwnd(), controlId, ES_AUTOHSCROLL);
            if (form.typedLength > 0)
                setting.edit->setLimit(form.typedLength); // typing only, never the file's text
            break;
        case FormControlKind::EditableCombo:
            setting.combo = std::make_unique<ComboBox>();
            setting.combo->create(hwnd(), controlId);
            for (const std::string& item : form.items)
                setting.combo->addItem(item);
            break;
        case FormControlKind::CheckBox:
            setting.check = std::make_unique<CheckBox>();
            setting.check->create(hwnd(), controlId, form.caption);
            break;
        case FormControlKind::Bar: {
            setting.bar = std::make_unique<TrackBar>();
            setting.bar->create(hwnd(), controlId, 0, form.maximum);
            if (const auto label = barLabelOf(row)) {
                // The labels are made further down, after the bars, so the handler keeps the
                // BarLabel and looks its label up by ID at each move instead of holding a pointer.
                setting.bar->onPositionChanged = [this, bar = *label](int position) {
                    for (const auto& shown : labels_)
                        if (shown->id() == labelId + static_cast<int>(bar))
                            shown->setText(barLabelText(bar, position));
                };
            }
            break;
        }
        }
    }
    for (const FormGroupBox& group : configurationGroups()) {
        groups_.push_back(std::make_unique<Label>());
        groups_.back()->createGroup(hwnd(), groupId + static_cast<int>(groups_.size()), group.caption);
    }
    for (const FormLabel& label : configurationLabels()) {
        labels_.push_back(std::make_unique<Label>());
        // Counted after the push_back, so plain labels start at 4211. A bar's label gets labelId
        // plus its BarLabel value instead, which must stay below 10: layOut and the bars' handlers
        // recognise it by that ID.
        int labelControl = labelId + 10 + static_cast<int>(labels_.size());
        for (const BarLabel bar : {BarLabel::Brightness, BarLabel::Latency, BarLabel::TimeFactor})
            if (std::strcmp(barLabelName(bar), label.name) == 0)
                labelControl = labelId + static_cast<int>(bar);
        labels_.back()->create(hwnd(), labelControl, label.caption);
    }
    const auto& buttons = configurationButtons();
    // The order has to match both configurationButtons() and the IDs from ResetTimeFactor on:
    // entry 0 gets 4300, entry 1 gets 4301 and entry 2 gets 4302. layOut repeats the same array,
    // which has room for three.
    Button* made[] = {&resetTimeFactorButton, &reloadButton, &saveButton};
    for (std::size_t i = 0; i < buttons.size(); ++i)
        made[i]->create(hwnd(), ResetTimeFactor + static_cast<int>(i), buttons[i].caption);
    resetTimeFactorButton.onClick = [this] {
        if (TrackBar* bar = settings_[barRow(BarLabel::TimeFactor)].bar.get())
            bar->setPosition(resetTimeFactorPosition);
    };
    // onReload and onSave are looked at when the click comes, so the owner may set them after
    // create; until then a click does nothing.
    reloadButton.onClick = [this] {
        if (onReload)
            onReload();
    };
    saveButton.onClick = [this] {
        if (onSave)
            onSave();
    };
    // Comes last, when the labels that a moving bar looks for exist.
    showValues(initialGameSettings());
}

void ConfigurationPage::layOut()
{
    const UINT dpi = windowDpi(hwnd());
    const auto& controls = configurationControls();
    for (std::size_t row = 0; row < controls.size(); ++row) {
        const RECT rect = onPage(controls[row].rect, groupRect(controls[row].group), dpi);
        const Setting& setting = settings_[row];
        // The casts give the four pointer types a common one; a row that is no edit, combo box or
        // check box is taken for a bar.
        Control* control = setting.edit ? static_cast<Control*>(setting.edit.get())
                         : setting.combo ? static_cast<Control*>(setting.combo.get())
                         : setting.check ? static_cast<Control*>(setting.check.get())
                                         : static_cast<Control*>(setting.bar.get());
        RECT placed = rect;
        // A drop-down combo box counts its opened list in the window's height, while the closed
        // field keeps its own. Without the extra height the list would have no room to open.
        if (setting.combo)
            placed.bottom += scaled(160, dpi); // the drop-down's list
        control->place(placed);
    }
    // Group boxes, and buttons without a group, are already in page coordinates: a group at 0, 0
    // adds nothing to them.
    const FormRect page{0, 0, 0, 0};
    for (std::size_t i = 0; i < groups_.size(); ++i)
        groups_[i]->place(onPage(configurationGroups()[i].rect, page, dpi));
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        const FormLabel& label = configurationLabels()[i];
        FormRect rect = label.rect;
        // A bar's label grows with its value ("Brightness : 65%"): it takes its row up to the
        // next control on it, or to the group's edge.
        if (labels_[i]->id() < labelId + 10)
            rect.width = roomRightOf(label) - rect.left;
        labels_[i]->place(onPage(rect, groupRect(label.group), dpi));
    }
    const auto& buttons = configurationButtons();
    Button* made[] = {&resetTimeFactorButton, &reloadButton, &saveButton};
    for (std::size_t i = 0; i < buttons.size(); ++i)
        made[i]->place(onPage(buttons[i].rect, buttons[i].group ? groupRect(*buttons[i].group) : page, dpi));
}

HWND ConfigurationPage::control(std::size_t row) const { return GetDlgItem(hwnd(), settingId + static_cast<int>(row)); }

// Fills just the field that fits the row's kind (text, checked or position); the others keep their
// defaults.
GameSettingsValues ConfigurationPage::values() const
{
    GameSettingsValues values;
    for (std::size_t row = 0; row < settings_.size(); ++row) {
        const Setting& setting = settings_[row];
        if (setting.edit)
            values[row].text = setting.edit->text();
        else if (setting.combo)
            values[row].text = setting.combo->text();
        else if (setting.check)
            values[row].checked = setting.check->checked();
        else if (setting.bar)
            values[row].position = setting.bar->position();
    }
    return values;
}

// The counterpart of values(), testing the kinds in the same order. A combo box gets its text
// rather than a selection, so a value that is not among its items can be shown too.
void ConfigurationPage::showValues(const GameSettingsValues& values)
{
    for (std::size_t row = 0; row < settings_.size(); ++row) {
        const Setting& setting = settings_[row];
        if (setting.edit)
            setting.edit->setText(values[row].text);
        else if (setting.combo)
            setting.combo->setText(values[row].text);
        else if (setting.check)
            setting.check->setChecked(values[row].checked);
        else if (setting.bar)
            setting.bar->setPosition(values[row].position);
    }
}

LRESULT ConfigurationPage::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIZE) {
        layOut();
        return 0;
    }
    return Pane::handle(message, wParam, lParam);
}

} // namespace vk2l::win
