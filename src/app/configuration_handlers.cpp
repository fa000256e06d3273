// The handlers of the configuration page: the game's settings file, its Reload, Save and the bars.

#include "app/configuration_page.h"
#include "app/launcher_window.h"
#include "app/text_conversion.h"
#include "gamesettings/game_settings.h"
#include "platform/fs/file_ops.h"

#include <QLabel>
#include <QScrollBar>

namespace vk2l {

void TLauncher::LoadGameSettings()
{
    const std::filesystem::path file = gameSettingsFile(state_.GameDir);
    if (fileExists(file))
        TabSheet2->showValues(readGameSettings(file), [this](QScrollBar* bar, int position) { setPosition(bar, position); });
}

void TLauncher::Button6Click()
{
    if (!fileExists(gameSettingsFile(state_.GameDir))) {
        player_.error("Velkaranth 2 directory not set?");
        return;
    }
    LoadGameSettings();
}

void TLauncher::Button7Click()
{
    // "Save" edits the game's own file; it never creates one.
    const std::filesystem::path file = gameSettingsFile(state_.GameDir);
    if (!fileExists(file))
        return;
    writeGameSettings(file, TabSheet2->values());
    player_.information("Morva.ini updated.");
}

void TLauncher::Button8Click() { setPosition(TabSheet2->JvScrollBar1, 1000); }

namespace {
void showLabel(QLabel* label, const std::string& text)
{
    label->setText(toQt(text));
    label->adjustSize(); // the label grows with its text
}
} // namespace

void TLauncher::ScrollBar1Change()
{
    if (barChangeProbe)
        barChangeProbe(TabSheet2->ScrollBar1);
    showLabel(TabSheet2->Label6, brightnessLabel(TabSheet2->ScrollBar1->value()));
}

void TLauncher::ScrollBar2Change()
{
    if (barChangeProbe)
        barChangeProbe(TabSheet2->ScrollBar2);
    showLabel(TabSheet2->Label8, latencyLabel(TabSheet2->ScrollBar2->value()));
}

void TLauncher::JvScrollBar1Change()
{
    if (barChangeProbe)
        barChangeProbe(TabSheet2->JvScrollBar1);
    showLabel(TabSheet2->Label2, timeFactorLabel(TabSheet2->JvScrollBar1->value()));
}

} // namespace vk2l
