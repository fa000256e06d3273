// The handlers of the mod list: the scan, the preview, the ticks, the list menu and the tag box.

#include "app/launcher_window.h"
#include "views/install_actions.h"
#include "app/mod_launcher_page.h"
#include "app/text_conversion.h"
#include "mods/mod_scan.h"
#include "mods/selection.h"
#include "session/log_texts.h"
#include "views/game_actions.h"
#include "views/mod_list_actions.h"
#include "views/recent_lists.h"
#include "views/start_up.h"

#include <QAction>
#include <QCheckBox>
#include <QImageReader>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>

namespace vk2l {

std::vector<bool> TLauncher::ticks() const
{
    std::vector<bool> ticked;
    const QListWidget& list = *modPage->modList;
    for (int row = 0; row < list.count(); ++row)
        ticked.push_back(list.item(row)->checkState() == Qt::Checked);
    return ticked;
}

void TLauncher::setTicks(const std::vector<bool>& ticked)
{
    QListWidget& list = *modPage->modList;
    {
        const QScopedValueRollback settingRows(settingRows_, true);
        for (int row = 0; row < list.count(); ++row) {
            const bool on = static_cast<std::size_t>(row) < ticked.size() && ticked[static_cast<std::size_t>(row)];
            list.item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
    }
    markLosingMods();
}

std::vector<std::string> TLauncher::modNames() const { return session_.modNames(); }

void TLauncher::fillList()
{
    QListWidget& list = *modPage->modList;
    // Filled quietly: the preview follows the player's choice, not the filling of the list.
    const QSignalBlocker quiet(list);
    list.clear();
    for (const ModINFO& mod : state().Mods) {
        auto* item = new QListWidgetItem(toQt(mod.Name), &list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled);
        item->setCheckState(Qt::Unchecked);
    }
}

bool TLauncher::ScanMods()
{
    if (busy())
        return false; // a scan never runs inside another scan or a launch
    const BusyScope scanning(*this);
    return scanMods(session_, memo_, modPage->noTagsBox->isChecked(), [this] { fillList(); },
                    [this] { modPage->readmePanel->setPlainText(toQt(memo_.text())); });
}

void TLauncher::addToLog(const std::string& line)
{
    for (const std::string& shown : activity_.add(line))
        modPage->appendToLog(toQt(shown));
}

void TLauncher::onRemoveMod()
{
    const int row = modPage->modList->currentRow();
    if (row < 0)
        return;
    const RemoveView removed = removeModClicked(session_, busy_, ticks(), static_cast<std::size_t>(row));
    if (!removed.removed)
        return;
    setTicks(removed.ticks);
    refreshList();
    addToLog(removed.log);
}

void TLauncher::ApplySelection() { setTicks(vk2l::ApplySelection(state().SelectedMods, modNames())); }


void TLauncher::onModSelected()
{
    const int row = modPage->modList->currentRow();
    if (row < 0 || row >= state().ModCount())
        return;
    const ModINFO& mod = state().Mods[static_cast<std::size_t>(row)];
    memo_.showMod(mod);
    modPage->readmePanel->setPlainText(toQt(memo_.text()));

    // A picture that cannot be decoded shows the label, as a missing one does.
    QImage picture;
    if (mod.HasScreenshot)
        picture = QImageReader(toQt(mod.Screenshot)).read();
    modPage->showPreview(picture);
}

bool TLauncher::refreshList()
{
    if (busy())
        return false;
    RefreshView view;
    {
        const BusyScope scanning(*this);
        view = refreshMods(session_, memo_, modPage->noTagsBox->isChecked(), ticks(), [this] { fillList(); },
                           [this] { modPage->readmePanel->setPlainText(toQt(memo_.text())); });
    }
    setTicks(view.ticks);
    return view.read;
}

void TLauncher::onRefreshList() { refreshList(); }

void TLauncher::onRefreshClicked()
{
    if (busy())
        return;
    addToLog(refreshList() ? rescanMemo(state().Mods.size()) : rescanCancelledLine());
}

void TLauncher::onUnselectAll() { setTicks({}); }

void TLauncher::onNoTagsClicked()
{
    setTick(modPage->noTagsBox, noTagsTick(state(), modPage->noTagsBox->isChecked()));
    if (state().Initializing)
        return;
    onRefreshList();
    storeNoTags(session_, modPage->noTagsBox->isChecked());
}

void TLauncher::onSaveList()
{
    for (const std::string& line : saveListClicked(session_, ticks()))
        addToLog(line);
}

void TLauncher::onLoadList()
{
    if (busy())
        return;
    if (const auto file = chooseListToLoad(player_))
        openListFile(*file);
}

void TLauncher::onListMenuShown()
{
    ModLauncherPage& page = *modPage;
    QMenu& recent = *page.recentListsMenu;
    recent.clear();
    if (busy()) {
        recent.menuAction()->setEnabled(false);
        page.rebuildAndLaunchAction->setEnabled(false);
        return;
    }
    // A list file chosen here loads as the one Load list... chose.
    for (const RecentListEntry& entry : recentListEntries(session_)) {
        QAction* item = recent.addAction(toQt(entry.caption));
        const std::filesystem::path file = entry.file;
        connect(item, &QAction::triggered, this, [this, file] { openListFile(file); });
    }
    const ListMenuItems items = listMenuItems(false, page.modList->currentItem() != nullptr, buttons_.launch,
                                              !recent.isEmpty());
    recent.menuAction()->setEnabled(items.recentLists);
    page.rebuildAndLaunchAction->setEnabled(items.rebuildAndLaunch);
}

bool TLauncher::openListFile(const std::filesystem::path& file)
{
    if (busy())
        return false;
    guarded([&] {
        // The file's mods ticked and moved into its order, and stored so: a list file is a whole
        // profile. Names no mod of the list has are told in the log.
        const ListLoadView loaded = loadListFile(session_, file);
        showListOrder({});
        setTicks(loaded.ticks);
        onModSelected(); // the current row may show another mod now
        for (const std::string& line : loaded.log)
            addToLog(line);
        storeLoadedList(session_);
    });
    return true;
}

} // namespace vk2l
