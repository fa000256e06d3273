// The handlers of the configuration page: the game's settings file, its Reload, Save and the bars.

#include "app/configuration_page.h"
#include "app/launcher_window.h"
#include "app/text_conversion.h"
#include "gamesettings/game_settings.h"
#include "platform/fs/file_ops.h"

#include <QLabel>
#include <QScrollBar>

namespace vk2l {

// Without the file the page keeps what it shows. Bars are moved through the window's setPosition,
// not by the page itself.
void TLauncher::LoadGameSettings()
{
    const std::filesystem::path file = gameSettingsFile(state().GameDir);
    if (fileExists(file))
        configurationPage->showValues(readGameSettings(file), [this](QScrollBar* bar, int position) { setPosition(bar, position); });
}

void TLauncher::onReloadSettings()
{
    // Tested here as well because LoadGameSettings passes over a missing file in silence, and the
    // player should get a message after pressing the button.
    if (!fileExists(gameSettingsFile(state().GameDir))) {
        player_.error("Velkaranth 2 directory not set?");
        return;
    }
    LoadGameSettings();
}

void TLauncher::onSaveSettings()
{
    // "Save" edits the game's own file; it never creates one.
    const std::filesystem::path file = gameSettingsFile(state().GameDir);
    if (!fileExists(file))
        return;
    // The page's values are collected first and handed to the session; when it declines, the busy
    // notice takes the place of the success message.
    if (!session_.saveGameSettings(configurationPage->values()))
        return showBusy();
    player_.information("Morva.ini updated.");
}

// Position 1000 stands for the 1.0 of the button's caption, on a bar that runs from 0 to 10000.
void TLauncher::onResetTimeFactor() { setPosition(configurationPage->timeFactorBar, 1000); }

namespace {
void showLabel(QLabel* label, const std::string& text)
{
    label->setText(toQt(text));
    label->adjustSize(); // the label grows with its text
}
} // namespace

void TLauncher::onBrightnessChanged()
{
    // The probe is optional. When set, it runs before the label changes, and the bar's value is
    // read only afterwards.
    if (barChangeProbe)
        barChangeProbe(configurationPage->brightnessBar);
    showLabel(configurationPage->brightnessLabel, brightnessLabel(configurationPage->brightnessBar->value()));
}

void TLauncher::onLatencyChanged()
{
    if (barChangeProbe)
        barChangeProbe(configurationPage->latencyBar);
    showLabel(configurationPage->latencyLabel, latencyLabel(configurationPage->latencyBar->value()));
}

void TLauncher::onTimeFactorChanged()
{
    if (barChangeProbe)
        barChangeProbe(configurationPage->timeFactorBar);
    showLabel(configurationPage->timeFactorLabel, timeFactorLabel(configurationPage->timeFactorBar->value()));
}

} // namespace vk2l
