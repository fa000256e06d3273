// The handlers of the first page: the folders, the game's files, the list and its menu.

#include "win/launcher_window.h"

#include "launch/game_files.h"
#include "launch/tag_box.h"
#include "mods/file_winners.h"
#include "mods/mod_list_file.h"
#include "mods/selection.h"
#include "platform/text/ascii_case.h"
#include "session/texts.h"
#include "win/wide.h"

#include <shellapi.h>

#include <algorithm>

namespace vk2l::win {

namespace {

bool containsIgnoringCase(const std::string& text, const std::string& wanted)
{
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::search(text.begin(), text.end(), wanted.begin(), wanted.end(),
                       [&](char a, char b) { return fold(a) == fold(b); })
        != text.end();
}

} // namespace

bool LauncherWindow::chooseGameFolder()
{
    const auto folder = player_.chooseFolder("Directory where Velkaranth 2 is installed?", gameFolderStart_);
    if (!folder)
        return false;
    gameFolderStart_ = *folder;
    const GameFolderOutcome outcome = session_.chooseGameFolder(*folder);
    if (outcome.result == GameFolderOutcome::Result::Set) {
        modPage.launchButton.setEnabled(true);
        showGameState(session_.readGame());
    }
    for (const Message& message : gameFolderMessages(outcome, session_.lock().heldBy(), windowWords()))
        showMessage(message);
    return true;
}

void LauncherWindow::onSetGameDirClicked()
{
    if (!busy())
        chooseGameFolder();
}

void LauncherWindow::onSetModDirClicked()
{
    if (busy())
        return;
    const auto folder = player_.chooseFolder("Directory where your MODs are stored?", modFolderStart_);
    if (!folder)
        return;
    modFolderStart_ = *folder;
    if (!session_.chooseModFolder(*folder))
        return showBusy();
    onNoTagsClicked();
}

void LauncherWindow::actOnGame(GameOutcome (LauncherSession::*action)(), GameAction wording, bool launchable)
{
    if (busy())
        return;
    const BusyScope acting(*this);
    const GameOutcome outcome = (session_.*action)();
    if (outcome.result == GameResult::Cancelled)
        return;
    if (outcome.done())
        modPage.launchButton.setEnabled(launchable);
    if (outcome.result != GameResult::Busy)
        showGameState(session_.readGame());
    if (const std::string done = actionMemo(outcome, wording); !done.empty())
        addToMemo(done);
    showMessage(gameOutcomeMessage(outcome, wording, windowWords()));
}

void LauncherWindow::onBackupClicked() { actOnGame(&LauncherSession::backup, GameAction::Backup, true); }

void LauncherWindow::onRestoreClicked() { actOnGame(&LauncherSession::restore, GameAction::Restore, false); }

void LauncherWindow::onLaunchClicked(bool rebuild)
{
    if (busy())
        return;
    const BusyScope launching(*this);
    const LaunchOutcome outcome = session_.launch(ticks_, {true,
                                                           [this] {
                                                               player_.error(noGameProgramText(state().GameDir));
                                                               return chooseGameFolder();
                                                           },
                                                           rebuild});
    if (outcome.result == LaunchOutcome::Result::Refused)
        return showMessage(gameOutcomeMessage(outcome.rebuild, GameAction::Launch, windowWords()));
    if (const std::string done = launchMemo(outcome); !done.empty())
        addToMemo(done);
    if (outcome.archiveUpToDate)
        addToMemo(archiveUpToDateText("Shift+Launch!"));
}

bool LauncherWindow::scanMods()
{
    if (busy())
        return false;
    const BusyScope scanning(*this);
    LauncherSession::ScanOutcome scan;
    try {
        scan = session_.scan(modPage.noTagsBox.checked(), true);
    } catch (...) {
        ticks_.assign(state().Mods.size(), false);
        showRows();
        throw;
    }
    ticks_.assign(state().Mods.size(), false);
    showRows();
    if (scan.cancelled)
        return false;
    const std::vector<std::string> memo = scanMemo(scan.result, state().Mods.size(), state().ModDir);
    std::string text;
    for (const std::string& line : memo)
        text += (text.empty() ? "" : "\r\n") + line;
    modPage.readmePanel.setText(text);
    scanNotes_.assign(memo.begin() + std::min<std::ptrdiff_t>(2, std::ssize(memo)), memo.end());
    if (scan.busy)
        showBusy();
    return true;
}

std::vector<bool> LauncherWindow::losingMods() const
{
    std::vector<const ModINFO*> mods;
    std::vector<std::size_t> rows;
    for (std::size_t row = 0; row < ticks_.size() && row < state().Mods.size(); ++row) {
        if (ticks_[row]) {
            mods.push_back(&state().Mods[row]);
            rows.push_back(row);
        }
    }
    std::vector<bool> losing(ticks_.size(), false);
    for (const std::size_t loser : findFileWinners(mods, nullptr).losers)
        losing[rows[loser]] = true;
    return losing;
}

void LauncherWindow::showRows()
{
    // The filter hides rows; it never unticks them, so whatever reads the ticks sees every mod.
    const std::string wanted = modPage.filterEdit.text();
    const std::size_t current = modPage.modList.currentRow() >= 0 ? modPage.modList.itemAt(modPage.modList.currentRow())
                                                                  : SIZE_MAX;
    losing_ = losingMods();
    std::vector<ListView::Row> rows;
    for (std::size_t mod = 0; mod < state().Mods.size(); ++mod) {
        const std::string& name = state().Mods[mod].Name;
        if (!wanted.empty() && !containsIgnoringCase(name, wanted))
            continue;
        rows.push_back({mod, name, mod < ticks_.size() && ticks_[mod], losing_[mod]});
    }
    modPage.modList.showRows(rows);
    if (current != SIZE_MAX)
        modPage.modList.setCurrentRow(modPage.modList.rowOf(current));
    countTicks();
}

void LauncherWindow::countTicks()
{
    const auto ticked = std::count(ticks_.begin(), ticks_.end(), true);
    modPage.tickedCountLabel.setText(std::to_string(ticked) + " of " + std::to_string(ticks_.size()) + " ticked");
}

void LauncherWindow::onFilterChanged() { showRows(); }

void LauncherWindow::onModTicked(std::size_t mod, bool ticked)
{
    if (mod >= ticks_.size())
        return;
    ticks_[mod] = ticked;
    const std::vector<bool> losing = losingMods();
    if (losing != losing_) {
        // Redrawn in place: the rows stay where the player's eye is.
        losing_ = losing;
        std::vector<ListView::Row> rows;
        for (int row = 0; row < modPage.modList.rowCount(); ++row) {
            const std::size_t shown = modPage.modList.itemAt(row);
            rows.push_back({shown, state().Mods[shown].Name, ticks_[shown], losing_[shown]});
        }
        const int current = modPage.modList.currentRow();
        modPage.modList.showRows(rows);
        modPage.modList.setCurrentRow(current);
    }
    countTicks();
}

void LauncherWindow::onModSelected(std::size_t mod)
{
    if (mod >= state().Mods.size())
        return;
    const ModINFO& info = state().Mods[mod];
    std::string text;
    for (const std::string& line : info.Readme.value_or(std::vector<std::string>{}))
        text += line + "\r\n";
    if (!scanNotes_.empty())
        text += "\r\n";
    for (const std::string& note : scanNotes_)
        text += note + "\r\n";
    if (text.size() >= 2)
        text.resize(text.size() - 2);
    modPage.readmePanel.setText(text);
    const bool shown = info.HasScreenshot && modPage.screenshotView.show(info.Screenshot);
    if (!shown)
        modPage.screenshotView.clear();
    modPage.screenshotView.setVisible(shown);
    modPage.noScreenshotLabel.setVisible(!shown);
}

void LauncherWindow::applySelection() { ticks_ = ApplySelection(state().SelectedMods, modNames()); showRows(); }

void LauncherWindow::collectSelection() { state().SelectedMods = CollectSelection(modNames(), ticks_); }

bool LauncherWindow::refreshList()
{
    if (busy())
        return false;
    collectSelection();
    const bool read = scanMods();
    applySelection();
    return read;
}

void LauncherWindow::onNoTagsClicked()
{
    modPage.noTagsBox.setChecked(tagBoxTick(state(), modPage.noTagsBox.checked()));
    if (state().Initializing)
        return;
    refreshList();
    if (!session_.saveSimpleDirs(modPage.noTagsBox.checked()))
        showBusy();
}

void LauncherWindow::moveMod(std::size_t mod, bool before, std::size_t other)
{
    if (busy())
        return;
    collectSelection();
    const std::string name = state().Mods[mod].Name;
    if (!session_.moveMod(mod, before ? ModMove::Before : ModMove::After, other))
        return showBusy();
    applySelection();
    const auto names = modNames();
    if (const auto found = std::find(names.begin(), names.end(), name); found != names.end())
        modPage.modList.setCurrentRow(modPage.modList.rowOf(static_cast<std::size_t>(found - names.begin())));
}

void LauncherWindow::onMenuCommand(int command)
{
    switch (command) {
    case ModLauncherPage::Refresh1:
        if (refreshList())
            addToMemo(rescanMemo(state().Mods.size()));
        break;
    case ModLauncherPage::Unselectall1:
        ticks_.assign(ticks_.size(), false);
        showRows();
        break;
    case ModLauncherPage::Savelist1:
        if (const auto file = player_.chooseFile("Name of file to export list to", modListFilter, Player::FileDialog::Save)) {
            collectSelection();
            saveModList(*file, state().SelectedMods);
            player_.warning("MOD list exported.");
        }
        break;
    case ModLauncherPage::Loadlist1:
        if (busy())
            break;
        if (const auto file = player_.chooseFile("Name of file to import list from", modListFilter, Player::FileDialog::Open))
            openListFile(*file);
        break;
    case ModLauncherPage::OpenFolder: {
        const int row = modPage.modList.currentRow();
        if (row < 0)
            break;
        const std::filesystem::path folder = state().Mods[modPage.modList.itemAt(row)].Folder;
        ShellExecuteW(hwnd(), L"explore", folder.wstring().c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        break;
    }
    default: break;
    }
}

bool LauncherWindow::openListFile(const std::filesystem::path& file)
{
    if (busy())
        return false;
    guarded([&] {
        const std::string selected = loadModList(file);
        const std::vector<std::string> unknown = session_.takeModList(selected);
        applySelection();
        if (!unknown.empty())
            addToMemo(namesNotInListText(file, unknown));
        if (!session_.storeSelectionAndOrder())
            showBusy();
    });
    return true;
}

void LauncherWindow::onAddModClicked()
{
    if (busy())
        return;
    const auto files = player_.chooseFiles("Add mod", "Mod archives|*.zip;*.7z;*.rar;*.tar;*.tar.gz;*.tgz");
    if (!files.empty())
        installArchives(files);
}

void LauncherWindow::installArchives(const std::vector<std::filesystem::path>& archives)
{
    if (busy())
        return;
    for (const std::filesystem::path& archive : archives) {
        ModInstallOutcome outcome;
        player_.runTask("Installing " + archive.filename().string(), [&](Progress& progress) {
            outcome = session_.installMod(archive, archive.stem().string(), false, progress,
                                          [&progress] { return progress.stopRequested(); });
        });
        if (outcome.busy)
            return showBusy();
    }
    refreshList();
}

} // namespace vk2l::win
