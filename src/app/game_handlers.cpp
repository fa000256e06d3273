// The handlers that set the two folders and act on the game's files: backup, restore, launch.

#include "app/launcher_window.h"
#include "app/mod_launcher_page.h"
#include "app/text_conversion.h"
#include "launch/game_files.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vk2l {

bool TLauncher::chooseGameFolder()
{
    const auto folder = player_.chooseFolder(gameFolderDialog.Title, gameFolderDialog.Directory);
    if (!folder)
        return false;
    gameFolderDialog.Directory = *folder;
    const GameFolderOutcome outcome = session_.chooseGameFolder(*folder);
    if (outcome.result == GameFolderOutcome::Result::Set) {
        modPage->launchButton->setEnabled(true);
        showGameState(session_.readGame());
    }
    for (const Message& message : gameFolderMessages(outcome, session_.lock().heldBy(), windowWords()))
        showMessage(message);
    return true;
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
    const auto folder = player_.chooseFolder(modFolderDialog.Title, modFolderDialog.Directory);
    if (!folder)
        return;
    modFolderDialog.Directory = *folder;
    if (!session_.chooseModFolder(*folder))
        return showBusy();
    onNoTagsClicked();
}

void TLauncher::actOnGame(GameOutcome (LauncherSession::*action)(), GameAction wording, bool launchable)
{
    if (busy())
        return;
    const BusyScope acting(*this);
    const GameOutcome outcome = (session_.*action)();
    if (outcome.result == GameResult::Cancelled)
        return; // the player knows: he pressed Cancel
    if (outcome.done())
        modPage->launchButton->setEnabled(launchable);
    if (outcome.result != GameResult::Busy)
        showGameState(session_.readGame());
    if (const std::string done = actionMemo(outcome, wording); !done.empty())
        addToMemo(done);
    showMessage(gameOutcomeMessage(outcome, wording, windowWords()));
}

void TLauncher::onBackupClicked() { actOnGame(&LauncherSession::backup, GameAction::Backup, true); }

void TLauncher::onRestoreClicked() { actOnGame(&LauncherSession::restore, GameAction::Restore, false); }

void TLauncher::onLaunchClicked()
{
    if (busy())
        return;
    const BusyScope launching(*this);
    // Shift+Launch! rebuilds the archive even when it is up to date.
    const bool rebuild = QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
    const LaunchOutcome outcome = session_.launch(ticks(), {true,
                                                            [this] {
                                                                player_.error(noGameProgramText(state().GameDir));
                                                                return chooseGameFolder();
                                                            },
                                                            rebuild,
                                                            {}});
    if (outcome.result == LaunchOutcome::Result::Refused)
        return showMessage(gameOutcomeMessage(outcome.rebuild, GameAction::Launch, windowWords()));
    if (const std::string done = launchMemo(outcome); !done.empty())
        addToMemo(done);
    if (outcome.archiveUpToDate)
        addToMemo(archiveUpToDateText("Shift+Launch!"));
}

void TLauncher::CheckGameArchives()
{
    if (needsTelling(startUpReport_))
        player_.warning(stateText(startUpReport_, windowWords()));
    else if (const std::string warning = archiveSizeWarning(startUpReport_); !warning.empty())
        player_.warning(warning);
}

} // namespace vk2l
