// The handlers of the configuration page: the game's settings file, its Reload, Save and the bars.

#include "app/configuration_page.h"
#include "app/launcher_window.h"
#include "app/text_conversion.h"
#include "gamesettings/game_settings.h"
#include "views/configuration_form.h"

#include <QLabel>
#include <QScrollBar>

namespace vk2l {

// Remembers what the controls show after the fill, not the values passed in, because a control may
// show a value differently from how it came: a bar keeps its position within its range. If a bar's
// handler throws, savedSettings_ keeps its old content.
void TLauncher::showValues(const GameSettingsValues& values)
{
    configurationPage->showValues(values, [this](QScrollBar* bar, int position) { setPosition(bar, position); });
    savedSettings_ = configurationPage->values();
}

// An empty result leaves both the page and savedSettings_ untouched.
void TLauncher::onReloadSettings()
{
    if (const std::optional<GameSettingsValues> values = reloadSettings(session_))
        showValues(*values);
}

// The page is read once, so the remembered values are exactly those handed to the save. When that
// returns false, savedSettings_ stays as it was.
void TLauncher::onSaveSettings()
{
    const GameSettingsValues values = configurationPage->values();
    if (saveSettings(session_, values))
        savedSettings_ = values;
}

// Moves only the bar; savedSettings_ is not updated here.
void TLauncher::onResetTimeFactor() { setPosition(configurationPage->timeFactorBar, resetTimeFactorPosition); }

namespace {
void showLabel(QLabel* label, const std::string& text)
{
    label->setText(toQt(text));
    label->adjustSize(); // the label grows with its text
}
} // namespace

void TLauncher::onBrightnessChanged()
{
    // Runs before the label changes, so a probe that throws leaves the old text standing.
    if (barChangeProbe)
        barChangeProbe(configurationPage->brightnessBar);
    showLabel(configurationPage->brightnessLabel, barLabelText(BarLabel::Brightness, configurationPage->brightnessBar->value()));
}

void TLauncher::onLatencyChanged()
{
    if (barChangeProbe)
        barChangeProbe(configurationPage->latencyBar);
    showLabel(configurationPage->latencyLabel, barLabelText(BarLabel::Latency, configurationPage->latencyBar->value()));
}

void TLauncher::onTimeFactorChanged()
{
    if (barChangeProbe)
        barChangeProbe(configurationPage->timeFactorBar);
    showLabel(configurationPage->timeFactorLabel, barLabelText(BarLabel::TimeFactor, configurationPage->timeFactorBar->value()));
}

} // namespace vk2l
