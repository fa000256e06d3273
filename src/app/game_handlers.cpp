// The handlers that set the two folders and act on the game's files: backup, restore, launch.

#include "app/launcher_window.h"
#include "app/configuration_page.h"
#include "app/mod_launcher_page.h"
#include "views/configuration_form.h"

#include <QGuiApplication>

namespace vk2l {

bool TLauncher::chooseGameFolder()
{
    const GameFolderView chosen =
        setGameDirClicked(session_, gameFolderDialog, buttons_, [this] { return mayLeaveSettings(); });
    showButtons(chosen.buttons);
    for (const std::string& line : chosen.log)
        addToLog(line);
    // The page shows the settings of the game it would save to.
    if (chosen.set) {
        if (const std::optional<GameSettingsValues> values = settingsToShow(state().GameDir))
            showValues(*values);
        else
            savedSettings_ = configurationPage->values();
    }
    return chosen.chosen;
}

void TLauncher::onSetGameDirClicked()
{
    if (!busy())
        chooseGameFolder();
}

void TLauncher::onSetModDirClicked()
{
    if (busy())
        return;
    if (const std::optional<std::string> line = setModDirClicked(session_, modFolderDialog)) {
        addToLog(*line);
        onNoTagsClicked();
    }
}

void TLauncher::onBackupClicked()
{
    if (busy())
        return;
    const BusyScope acting(*this);
    showAction(backupClicked(session_, buttons_));
}

void TLauncher::onRestoreClicked()
{
    if (busy())
        return;
    const BusyScope acting(*this);
    showAction(restoreClicked(session_, buttons_));
}

void TLauncher::onLaunchClicked()
{
    // Shift+Launch! rebuilds the archive even when it is up to date.
    launchGame(QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier));
}

void TLauncher::onRebuildAndLaunch()
{
    // The menu's way to Shift+Launch!: there only while "Launch!" can be pressed.
    if (buttons_.launch)
        launchGame(true);
}

void TLauncher::launchGame(bool rebuild)
{
    if (busy())
        return;
    const BusyScope launching(*this);
    showAction(launchClicked(session_, gameFolderDialog, buttons_, ticks(), rebuild));
}

} // namespace vk2l
