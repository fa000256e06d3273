// The handlers of the configuration page: Reload, Save, and what the page holds that is not saved.

#include "win/launcher_window.h"

#include "views/close_questions.h"
#include "views/configuration_form.h"

namespace vk2l::win {

void LauncherWindow::showValues(const GameSettingsValues& values)
{
    configurationPage->showValues(values);
    // As the page shows them: what it cannot show (a value outside its choices) is no change.
    savedSettings_ = configurationPage->values();
}

bool LauncherWindow::mayLeaveSettings()
{
    bool leave = false;
    guarded([&] { leave = leaveConfigurationPage(session_, configurationPage->values(), savedSettings_); });
    return leave;
}

void LauncherWindow::onReloadSettings()
{
    if (const auto values = reloadSettings(session_))
        showValues(*values);
}

void LauncherWindow::onSaveSettings()
{
    const GameSettingsValues values = configurationPage->values();
    if (saveSettings(session_, values))
        savedSettings_ = values;
}

} // namespace vk2l::win
