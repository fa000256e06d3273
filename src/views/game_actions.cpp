/*
 * Carries out the mod page's clicks: the handlers ask the player what they need, call the session,
 * show the outcome and return what the window must take over. Button states come in as a const
 * reference and go out as a changed copy in the view, so a caller that drops the view loses the
 * change. Backup and Restore share actOnGame(), and a launch can go through setGameDirClicked()
 * when the session asks for a game folder.
 */
#include "views/game_actions.h"

#include "mods/install_layout.h"
#include "mods/mod_list_file.h"
#include "mods/selection.h"
#include "platform/errors/launcher_error.h"
#include "platform/fs/file_ops.h"
#include "session/log_texts.h"
#include "views/success_box.h"
#include "views/window_texts.h"

#include <system_error>

namespace vk2l {

namespace {

// The session method comes in as a member pointer, while wording picks the texts and the success
// box; the two must name the same action.
ActionView actOnGame(LauncherSession& session, GameOutcome (LauncherSession::*action)(), GameAction wording,
                     bool launchable, const ModPageButtons& buttons)
{
    ActionView view{buttons, {}};
    const GameOutcome outcome = (session.*action)();
    const Message message = gameOutcomeMessage(outcome, wording, windowWords());
    view.log.push_back(gameActionLogLine(outcome, wording, message));
    // The log line is already in the view here, so a cancelled action is still logged but gets no
    // box and leaves the buttons alone.
    if (outcome.result == GameResult::Cancelled)
        return view; // the player knows: he pressed Cancel
    // Launch changes only when the action was done: on after Backup, off after Restore. A failed
    // one keeps the state passed in.
    if (outcome.done())
        view.buttons.launch = launchable;
    // On Busy the game is not read again, and the buttons stay as they came in.
    if (outcome.result != GameResult::Busy)
        followGameState(view.buttons, session.readGame());
    // A plain success, told in the log's line as well: its box may be silenced.
    if (message.kind == Player::Kind::Information && !actionMemo(outcome, wording).empty())
        showSuccess(session, wording == GameAction::Backup ? SuccessBox::BackupDone : SuccessBox::RestoreDone, message.text);
    else
        showMessage(session.player, message);
    return view;
}

} // namespace

void showMessage(Player& player, const Message& message) { player.showMessage(message.kind, message.text, Player::Buttons::Ok); }

void showBusy(LauncherSession& session) { session.player.error(busyText(session.lock().heldBy())); }

ActionView backupClicked(LauncherSession& session, const ModPageButtons& buttons)
{
    return actOnGame(session, &LauncherSession::backup, GameAction::Backup, true, buttons);
}

ActionView restoreClicked(LauncherSession& session, const ModPageButtons& buttons)
{
    return actOnGame(session, &LauncherSession::restore, GameAction::Restore, false, buttons);
}

GameFolderView setGameDirClicked(LauncherSession& session, FolderDialog& dialog, const ModPageButtons& buttons,
                                 const std::function<bool()>& mayLeave)
{
    GameFolderView view{false, false, buttons};
    const auto folder = session.player.chooseFolder(dialog.Title, dialog.Directory);
    if (!folder)
        return view;
    // chosen says that a folder was picked and set that the session took it; both differ when
    // mayLeave refuses or the session does.
    view.chosen = true;
    // Kept before mayLeave is asked, so the dialog's directory follows the pick even when the
    // player then stays.
    dialog.Directory = *folder;
    if (mayLeave && !mayLeave())
        return view;
    const GameFolderOutcome outcome = session.chooseGameFolder(*folder);
    if (outcome.result == GameFolderOutcome::Result::Set) {
        view.set = true;
        view.buttons.launch = true;
        followGameState(view.buttons, session.readGame());
        view.log.push_back(gameFolderSetLine(session.state.GameDir));
    }
    // Runs for every result, not just Set, so a refused folder is explained here as well.
    for (const Message& message : gameFolderMessages(outcome, session.lock().heldBy(), windowWords()))
        showMessage(session.player, message);
    return view;
}

std::optional<std::string> setModDirClicked(LauncherSession& session, FolderDialog& dialog)
{
    const auto folder = session.player.chooseFolder(dialog.Title, dialog.Directory);
    if (!folder)
        return std::nullopt;
    dialog.Directory = *folder;
    // The dialog already holds the new directory at this point, so a refusal does not undo that
    // part.
    if (!session.chooseModFolder(*folder)) {
        showBusy(session);
        return std::nullopt;
    }
    return modFolderSetLine(session.state.ModDir);
}

ActionView launchClicked(LauncherSession& session, FolderDialog& gameFolderDialog, const ModPageButtons& buttons,
                         const std::vector<bool>& ticks, bool rebuild)
{
    ActionView view{buttons, {}};
    // Passed to the session to call if it needs a folder. It captures view by reference, so the
    // buttons and log lines of a folder change reach the view returned below. Its answer is
    // whether a folder was picked, not whether it was set.
    const auto askForFolder = [&] {
        session.player.error(noGameProgramText(session.state.GameDir));
        const GameFolderView chosen = setGameDirClicked(session, gameFolderDialog, view.buttons);
        view.buttons = chosen.buttons;
        view.log.insert(view.log.end(), chosen.log.begin(), chosen.log.end());
        return chosen.chosen;
    };
    // A ticked mod whose folder went since the list was read is named, and the launch goes on
    // without it rather than failing on its files.
    const LauncherSession::SelectionCheck selection = session.selectedModsGone(ticks);
    if (!selection.gone.empty())
        view.log.push_back(selectedModsGoneText(selection.gone) + " The launch goes on without "
                            + (selection.gone.size() == 1 ? "it." : "them."));
    // Takes selection.ticks rather than the caller's ticks, which may still mark the mods just
    // named as gone.
    const LaunchOutcome outcome = session.launch(selection.ticks, {true, askForFolder, rebuild, {}});
    // A refusal gets one message, worded from outcome.rebuild, for both the box and the log line.
    if (outcome.result == LaunchOutcome::Result::Refused) {
        const Message refusal = gameOutcomeMessage(outcome.rebuild, GameAction::Launch, windowWords());
        showMessage(session.player, refusal);
        view.log.push_back(launchLogLine(outcome, refusal.text));
        return view;
    }
    // launchLogLine() can return an empty text, which must not become a blank line in the log.
    if (std::string done = launchLogLine(outcome); !done.empty())
        view.log.push_back(std::move(done));
    if (outcome.archiveUpToDate)
        view.log.push_back(archiveUpToDateText(texts::forceRebuild));
    return view;
}

std::vector<std::string> saveListClicked(LauncherSession& session, const std::vector<bool>& ticks)
{
    const auto file = session.player.chooseFile(texts::saveListTitle, modListFilter, Player::FileDialog::Save);
    if (!file)
        return {};
    // The state's selection is refreshed from the ticks first, because the file is written from
    // the state.
    session.state.SelectedMods = CollectSelection(session.modNames(), ticks);
    const std::filesystem::path saved = listFileToSave(*file);
    saveModList(saved, session.state.SelectedMods);
    session.rememberListFile(saved); // held by another launcher: the file is not offered again
    showSuccess(session, SuccessBox::ListExported, texts::listExported);
    return {texts::listExported};
}

std::filesystem::path listFileToSave(std::filesystem::path chosen)
{
    // "mine" becomes "mine.vk2l" and "mine.txt" stays. A dot in the name counts too: "my.list" has
    // the extension ".list" and is left alone.
    if (chosen.extension().empty())
        chosen += ".vk2l";
    return chosen;
}

std::optional<std::filesystem::path> chooseListToLoad(Player& player)
{
    return player.chooseFile(texts::loadListTitle, modListFilter, Player::FileDialog::Open);
}

ListLoadView loadListFile(LauncherSession& session, const std::filesystem::path& file)
{
    // A remembered file that has gone since is refused as any other, and offered no more.
    if (!fileExists(file))
        session.forgetListFiles({file});
    const std::string selected = loadModList(file);
    const std::vector<std::string> unknown = session.takeModList(selected);
    ListLoadView view;
    // Must follow takeModList(): the ticks are built from the state's selection and the mod names
    // as they stand after it, one per mod in that order.
    view.ticks = ApplySelection(session.state.SelectedMods, session.modNames());
    if (!unknown.empty())
        view.log.push_back(namesNotInListText(file, unknown));
    session.rememberListFile(file);
    return view;
}

std::string modArchiveFilter()
{
    std::string patterns;
    // Joins the patterns with semicolons after the title and bar: "*.a" and "*.b" would give "Mod
    // archives|*.a;*.b".
    for (const std::string& pattern : modArchivePatterns())
        patterns += (patterns.empty() ? "" : ";") + pattern;
    return "Mod archives|" + patterns;
}

std::vector<std::filesystem::path> droppedArchives(const std::vector<std::filesystem::path>& files)
{
    for (const std::filesystem::path& file : files) {
        // One file of another kind turns the whole drop down; an empty result therefore means
        // nothing to install.
        if (!isModArchiveName(file))
            return {};
    }
    return files;
}

const std::filesystem::path& folderToOpen(const LauncherState& state, std::size_t row)
{
    // at() throws for a row outside the list. The reference returned points into state.Mods, so it
    // must not be kept across a change to that list.
    const std::filesystem::path& folder = state.Mods.at(row).Folder;
    // Gone since the scan: the file manager would show an error of its own, or nothing.
    if (!directoryExists(folder)) {
        throw LauncherError(fileErrorText("Cannot open folder", folder,
                                          systemErrorText(std::make_error_code(std::errc::no_such_file_or_directory))));
    }
    return folder;
}

std::string cannotOpenFolderText(const std::filesystem::path& folder, const std::string& reason)
{
    return fileErrorText("Cannot open folder", folder, reason);
}

} // namespace vk2l

namespace vk2l {

// On false the busy box has already been shown, so the caller need not show another.
bool storeLoadedList(LauncherSession& session)
{
    if (session.storeSelectionAndOrder())
        return true;
    showBusy(session);
    return false;
}

} // namespace vk2l
