// The handlers of the first page: the folders, the game's files, the list and its menu. What they
// show is decided by the views layer; they read the controls and draw what comes back.

#include "win/launcher_window.h"

#include "mods/mod_install.h"
#include "platform/errors/launcher_error.h"
#include "mods/mod_list_file.h"
#include "platform/paths/native_path.h"
#include "session/log_texts.h"
#include "mods/selection.h"
#include "views/configuration_form.h"
#include "views/mod_filter.h"
#include "views/install_actions.h"
#include "views/mod_list_actions.h"
#include "views/recent_lists.h"
#include "win/files_view.h"
#include "win/wide.h"

#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>

namespace vk2l::win {

namespace {

// The player's downloads folder, where a downloaded mod waits; empty where the system has none.
std::filesystem::path downloadsFolder()
{
    // The path copies the string before it is freed. The free runs after a failure too, where
    // CoTaskMemFree accepts a null pointer.
    PWSTR folder = nullptr;
    std::filesystem::path downloads;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Downloads, 0, nullptr, &folder)))
        downloads = folder;
    CoTaskMemFree(folder);
    return downloads;
}

} // namespace

// mayLeaveSettings goes along as a callback, so setGameDirClicked can ask it about the settings on
// the page. Buttons and log lines are shown whether or not a folder was set.
void LauncherWindow::onSetGameDirClicked()
{
    if (busy())
        return;
    const GameFolderView chosen = setGameDirClicked(session_, gameFolderDialog, buttons_, [this] { return mayLeaveSettings(); });
    showButtons(chosen.buttons);
    for (const std::string& line : chosen.log)
        addToLog(line);
    // The page shows the settings of the game it would save to.
    if (chosen.set) {
        // With no settings to show, the page stays as it is and its present values become
        // savedSettings_.
        if (const std::optional<GameSettingsValues> values = settingsToShow(state().GameDir))
            showValues(*values);
        else
            savedSettings_ = configurationPage->values();
    }
}

void LauncherWindow::onSetModDirClicked()
{
    if (busy())
        return;
    // No line means nothing more to do. Otherwise onNoTagsClicked does the rest: it settles the
    // tag box, reads the mods again and stores the tick.
    if (const std::optional<std::string> line = setModDirClicked(session_, modFolderDialog)) {
        addToLog(*line);
        onNoTagsClicked();
    }
}

void LauncherWindow::onBackupClicked()
{
    if (busy())
        return;
    // busy() is asked before the scope is made, as the scope itself marks the launcher busy. It
    // lasts to the end of the handler, so showAction also runs while other handlers are refused.
    const BusyCount::Scope acting(busy_);
    showAction(backupClicked(session_, buttons_));
}

void LauncherWindow::onRestoreClicked()
{
    if (busy())
        return;
    const BusyCount::Scope acting(busy_);
    showAction(restoreClicked(session_, buttons_));
}

void LauncherWindow::onLaunchClicked(bool rebuild)
{
    if (busy())
        return;
    const BusyCount::Scope launching(busy_);
    showAction(launchClicked(session_, gameFolderDialog, buttons_, ticks_, rebuild));
}

bool LauncherWindow::scanMods()
{
    if (busy())
        return false; // a scan never runs inside another scan or a launch
    const BusyCount::Scope scanning(busy_);
    // The vk2l:: is needed: without it the name would mean this member function. The first
    // callback gives ticks_ one entry for each mod before showRows reads both side by side; the
    // second shows the memo's text as it stands.
    return vk2l::scanMods(
        session_, memo_, modPage.noTagsBox.checked(),
        [this] {
            ticks_.assign(state().Mods.size(), false);
            showRows();
        },
        [this] { modPage.readmePanel.setText(memo_.text()); });
}

std::vector<bool> LauncherWindow::shownMods() const { return shownRows(session_.modNames(), modPage.filterEdit.text()); }

// Turns the list's row into an index into state().Mods. The two differ under a filter: if only
// mods 1 and 4 are shown, row 1 is mod 4.
std::optional<std::size_t> LauncherWindow::currentMod() const
{
    const int row = modPage.modList.currentRow();
    return row < 0 ? std::nullopt : std::optional<std::size_t>(modPage.modList.itemAt(row));
}

void LauncherWindow::showRows()
{
    // The list holds the rows the filter shows, each naming its mod; the ticks stay with every mod.
    const std::vector<bool> shown = shownMods();
    // Worked out before the list is filled again, while currentMod() can still read the old rows.
    // It is a mod's index, so it goes through rowOf below to become a row of the new list.
    const std::optional<std::size_t> current = currentRowAfterFilter(shown, currentMod());
    // Kept for all mods, the hidden ones too; onModTicked compares its losing marks with these.
    rows_ = modRows(state().Mods, ticks_);
    std::vector<ListView::Row> listed;
    for (const std::size_t mod : shownRowIndices(shown))
        listed.push_back({mod, rows_[mod].name, rows_[mod].ticked, rows_[mod].losing});
    modPage.modList.showRows(listed);
    if (current)
        modPage.modList.setCurrentRow(modPage.modList.rowOf(*current));
    showCount();
}

void LauncherWindow::showCount()
{
    // The width is measured before and after the new text, and the page is laid out again only
    // when it differs.
    const LONG before = modPage.tickedCountLabel.idealSize().cx;
    modPage.tickedCountLabel.setText(tickedCountText(ticks_, modPage.filterEdit.text(), shownMods()));
    if (modPage.tickedCountLabel.idealSize().cx != before) {
        modPage.layOut(); // a filter's ", k shown" takes room from the filter, whose text hides its cue
        // Moved, they would show their old pixels copied along: a right-aligned text half old.
        for (HWND moved : {modPage.tickedCountLabel.hwnd(), modPage.filterEdit.hwnd()})
            InvalidateRect(moved, nullptr, TRUE);
    }
}

void LauncherWindow::onFilterChanged()
{
    const std::optional<std::size_t> before = currentMod();
    showRows();
    // The readme and picture are loaded again only when the filter made another mod current. When
    // no mod is current they stay as they were.
    if (const auto now = currentMod(); now && now != before)
        showCurrentMod(*now);
}

void LauncherWindow::onModTicked(std::size_t mod, bool ticked)
{
    if (mod >= ticks_.size())
        return;
    ticks_[mod] = ticked;
    const std::vector<ModRow> rows = modRows(state().Mods, ticks_);
    // One tick can change the losing mark of other mods, so all marks are compared. The list is
    // filled again only if one differs; otherwise rows_ alone takes the new state. Lists of
    // different length count as changed.
    const bool marksChanged = !std::equal(rows.begin(), rows.end(), rows_.begin(), rows_.end(),
                                          [](const ModRow& a, const ModRow& b) { return a.losing == b.losing; });
    if (marksChanged)
        showRows();
    else
        rows_ = rows;
    showCount();
}

void LauncherWindow::onModSelected(std::size_t mod) { showCurrentMod(mod); }

void LauncherWindow::showCurrentMod(std::size_t mod)
{
    if (mod >= state().Mods.size())
        return;
    const ModINFO& info = state().Mods[mod];
    memo_.showMod(info);
    // The text comes from memo_, which showMod has just filled, so the panel and memo_ agree.
    modPage.readmePanel.setText(memo_.text());
    // A picture that cannot be decoded shows the label, as a missing one does.
    const bool shown = info.HasScreenshot && modPage.screenshotView.show(info.Screenshot);
    if (!shown)
        modPage.screenshotView.clear();
    modPage.screenshotView.setVisible(shown);
    modPage.noScreenshotLabel.setVisible(!shown);
}

void LauncherWindow::applySelection()
{
    // The ticks are replaced as a whole from the selected names, matched against the present mods.
    ticks_ = ApplySelection(state().SelectedMods, session_.modNames());
    showRows();
}

bool LauncherWindow::refreshList()
{
    if (busy())
        return false;
    RefreshView refreshed;
    {
        // The inner block ends the busy scope before the final ticks are shown. During the read,
        // the callback clears the ticks to the new number of mods so that the rows can be drawn;
        // the ticks to keep arrive in refreshed.ticks. The function returns false when busy or
        // when the mods were not read.
        const BusyCount::Scope scanning(busy_);
        refreshed = refreshMods(
            session_, memo_, modPage.noTagsBox.checked(), ticks_,
            [this] {
                ticks_.assign(state().Mods.size(), false);
                showRows();
            },
            [this] { modPage.readmePanel.setText(memo_.text()); });
    }
    ticks_ = refreshed.ticks;
    showRows();
    return refreshed.read;
}

void LauncherWindow::onNoTagsClicked()
{
    // The box is settled first because refreshList reads it. While the launcher is initializing,
    // nothing is scanned or stored.
    modPage.noTagsBox.setChecked(noTagsTick(state(), modPage.noTagsBox.checked()));
    if (state().Initializing)
        return;
    refreshList();
    storeNoTags(session_, modPage.noTagsBox.checked());
}

void LauncherWindow::moveMod(std::size_t row, ModMove move, std::size_t other)
{
    if (busy())
        return; // the catalogue is being read or used: it does not move meanwhile
    // row and moved.row are indices of mods, not rows of the filtered list, hence rowOf below. The
    // ticks go by index too, so they are replaced together with the order.
    const ModMoveView moved = moveModClicked(session_, ticks_, row, move, other);
    if (!moved.moved)
        return;
    ticks_ = moved.ticks;
    showRows();
    modPage.modList.setCurrentRow(modPage.modList.rowOf(moved.row));
    showCurrentMod(moved.row);
    modPage.modList.focus();
}

void LauncherWindow::openListMenu(POINT at)
{
    // recentOffered_ and captions are filled in step, so entry k of the submenu is file k here.
    // onMenuCommand relies on this after the menu has closed. While busy both stay empty.
    recentOffered_.clear();
    std::vector<std::string> captions;
    if (!busy()) {
        for (const RecentListEntry& entry : recentListEntries(session_)) {
            recentOffered_.push_back(entry.file);
            captions.push_back(entry.caption);
        }
    }
    const ListMenuItems items = listMenuItems(busy(), currentMod().has_value(), buttons_.launch, !captions.empty());
    modPage.openListMenu(at, items, captions);
}

void LauncherWindow::onMenuCommand(int command)
{
    // Worked out again instead of kept from the opening: things may have changed while the menu
    // was up, and a command no longer allowed does nothing.
    const ListMenuItems items =
        listMenuItems(busy(), currentMod().has_value(), buttons_.launch, !recentOffered_.empty());
    // For example, command RecentList1 + 2 loads recentOffered_[2]. Numbers past the last offered
    // entry go on to the switch.
    if (command >= ModLauncherPage::RecentList1
        && command < ModLauncherPage::RecentList1 + static_cast<int>(recentOffered_.size())) {
        // Loaded as the file Load list... chose.
        if (items.recentLists)
            openListFile(recentOffered_[static_cast<std::size_t>(command - ModLauncherPage::RecentList1)]);
        return;
    }
    switch (command) {
    case ModLauncherPage::RebuildAndLaunch:
        if (items.rebuildAndLaunch)
            onLaunchClicked(true); // what Shift+Launch! does
        break;
    case ModLauncherPage::Refresh1:
        // refreshList runs as the condition, so the number of mods in the message is the one after
        // the scan.
        if (items.refresh)
            addToLog(refreshList() ? rescanMemo(state().Mods.size()) : rescanCancelledLine());
        break;
    case ModLauncherPage::Unselectall1:
        if (items.unselectAll) {
            ticks_.assign(ticks_.size(), false);
            showRows();
        }
        break;
    case ModLauncherPage::Savelist1:
        if (items.saveList) {
            for (const std::string& line : saveListClicked(session_, ticks_))
                addToLog(line);
        }
        break;
    case ModLauncherPage::Loadlist1:
        if (!items.loadList)
            break;
        if (const auto file = chooseListToLoad(player_))
            openListFile(*file);
        break;
    case ModLauncherPage::OpenFolder:
        if (const auto mod = currentMod(); mod && items.openFolder) {
            const std::filesystem::path& folder = folderToOpen(state(), *mod);
            // Needs a name of its own: lpFile points into this string until ShellExecuteExW
            // returns.
            const std::wstring path = folder.wstring();
            // The shell's own error dialog is not shown: the reason goes into the launcher's box.
            SHELLEXECUTEINFOW open{};
            open.cbSize = sizeof open;
            open.fMask = SEE_MASK_FLAG_NO_UI;
            open.hwnd = hwnd();
            open.lpVerb = L"explore";
            open.lpFile = path.c_str();
            open.nShow = SW_SHOWNORMAL;
            if (!ShellExecuteExW(&open)) {
                // The error code is taken first, before another system call can replace it.
                const std::error_code error(static_cast<int>(GetLastError()), std::system_category());
                player_.error(cannotOpenFolderText(folder, "Explorer did not open it: " + systemErrorText(error)));
            }
        }
        break;
    case ModLauncherPage::RemoveMod:
        if (const auto mod = currentMod(); mod && items.removeMod) {
            // busy_ is handed over, not held here: a scope still open at this point would make the
            // refreshList below return at once.
            const RemoveView removed = removeModClicked(session_, busy_, ticks_, *mod);
            if (!removed.removed)
                break;
            // Set before refreshList, which passes ticks_ on to the new scan.
            ticks_ = removed.ticks;
            refreshList();
            addToLog(removed.log);
        }
        break;
    default: break;
    }
}

bool LauncherWindow::openListFile(const std::filesystem::path& file)
{
    if (busy())
        return false;
    // storeLoadedList comes last, so a throw in an earlier step leaves it undone. The true below
    // says that the launcher was not busy, not that the file was good.
    guarded([&] {
        const ListLoadView loaded = loadListFile(session_, file);
        ticks_ = loaded.ticks;
        showRows();
        if (const auto mod = currentMod())
            showCurrentMod(*mod);
        for (const std::string& line : loaded.log)
            addToLog(line);
        storeLoadedList(session_);
    });
    return true;
}

void LauncherWindow::onAddModClicked()
{
    if (busy())
        return;
    // The downloads folder is only offered to addModFolder_, which names the folder the dialog
    // starts in. An empty choice installs nothing.
    const auto files = player_.chooseFiles(texts::addModTitle, modArchiveFilter(), addModFolder_.start(downloadsFolder()));
    addModFolder_.chosen(files);
    if (!files.empty())
        installArchives(files);
}

void LauncherWindow::onFilesClicked()
{
    // The winners are worked out from the ticks as they stand now, whether or not the filter shows
    // those mods.
    if (!busy())
        FilesView::run(hwnd(), session_.fileWinners(ticks_), filesShown);
}

void LauncherWindow::installArchives(const std::vector<std::filesystem::path>& archives)
{
    const InstallView installed = installArchivesClicked(session_, busy_, archives);
    if (installed.lastNew) {
        // The list must be read again before the new mod has an index; it is then found by its
        // folder's name.
        refreshList();
        // The new mod is the current one, not ticked; shown even when the filter hid it.
        if (const std::size_t row = rowOfFolderName(state().Mods, installed.lastNew->filename()); row != noRow) {
            if (modPage.modList.rowOf(row) < 0)
                SetWindowTextW(modPage.filterEdit.hwnd(), L"");
            // rowOf is asked again, since the first answer was negative if the filter hid the mod.
            // The edit control sends its change notice before SetWindowTextW returns.
            modPage.modList.setCurrentRow(modPage.modList.rowOf(row));
            showCurrentMod(row);
        }
    }
    for (const std::string& note : installed.notes)
        addToLog(note);
}

} // namespace vk2l::win
