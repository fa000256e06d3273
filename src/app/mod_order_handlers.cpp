// The player's order of the mod list: moving a mod, the list shown again in the new order, the
// marks of ticked mods that lose every file to later ones, and the Files view of the winners.

#include "app/launcher_window.h"
#include "app/mod_launcher_page.h"
#include "app/text_conversion.h"
#include "mods/file_winners.h"

#include <QListWidget>
#include <QScopedValueRollback>
#include <QSignalBlocker>

namespace vk2l {

std::map<std::filesystem::path, bool> TLauncher::ticksByFolder() const
{
    std::map<std::filesystem::path, bool> tickByFolder;
    const std::vector<bool> ticked = ticks();
    const std::vector<ModINFO>& mods = session_.state.Mods;
    for (std::size_t row = 0; row < ticked.size() && row < mods.size(); ++row)
        tickByFolder[mods[row].Folder] = ticked[row];
    return tickByFolder;
}

void TLauncher::moveModInList(int row, ModMove move, int other)
{
    if (busy())
        return; // the catalogue is being read or used: it does not move meanwhile
    const int count = state().ModCount();
    if (row < 0 || row >= count || other < 0 || other >= count || modPage->modList->count() != count)
        return;
    const std::filesystem::path moved = state().Mods[static_cast<std::size_t>(row)].Folder;
    const std::map<std::filesystem::path, bool> ticked = ticksByFolder();
    if (!session_.moveMod(static_cast<std::size_t>(row), move, static_cast<std::size_t>(other)))
        return showBusy();
    showListOrder(ticked);
    for (int now = 0; now < count; ++now) {
        if (state().Mods[static_cast<std::size_t>(now)].Folder != moved)
            continue;
        const int current = modPage->modList->currentRow();
        modPage->modList->setCurrentRow(now);
        if (current == now)
            onModSelected(); // the same row, but the mod shown in it may be another now
        modPage->modList->scrollToItem(modPage->modList->item(now));
    }
    modPage->modList->setFocus(Qt::OtherFocusReason);
}

void TLauncher::showListOrder(const std::map<std::filesystem::path, bool>& tickByFolder)
{
    QListWidget& list = *modPage->modList;
    {
        // Row by row in place: the rows stay, their mods change; the preview follows below.
        const QSignalBlocker quiet(list);
        const QScopedValueRollback settingRows(settingRows_, true);
        for (int row = 0; row < list.count() && row < state().ModCount(); ++row) {
            const ModINFO& mod = state().Mods[static_cast<std::size_t>(row)];
            const auto tick = tickByFolder.find(mod.Folder);
            list.item(row)->setText(toQt(mod.Name));
            list.item(row)->setCheckState(tick != tickByFolder.end() && tick->second ? Qt::Checked : Qt::Unchecked);
        }
    }
    modPage->refilter();
    markLosingMods();
}

void TLauncher::onFilesClicked()
{
    if (busy())
        return;
    if (filesDialog) {
        filesDialog->raise();
        filesDialog->activateWindow();
        return;
    }
    // Window-modal while open: the ticks and the order it shows cannot change under it.
    auto* dialog = new FilesDialog(session_.fileWinners(ticks()), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    filesDialog = dialog;
    dialog->open();
}

void TLauncher::markLosingMods()
{
    const std::vector<bool> ticked = ticks();
    if (ticked.size() != state().Mods.size())
        return; // the list is being filled
    std::vector<const ModINFO*> mods;
    std::vector<std::size_t> rows;
    for (std::size_t row = 0; row < ticked.size(); ++row) {
        if (ticked[row]) {
            mods.push_back(&state().Mods[row]);
            rows.push_back(row);
        }
    }
    // Which mod wins a file does not depend on the game's files: no backup is read here.
    std::vector<bool> losing(ticked.size(), false);
    for (const std::size_t loser : findFileWinners(mods, nullptr).losers)
        losing[rows[loser]] = true;
    const QScopedValueRollback settingRows(settingRows_, true);
    modPage->markLosingMods(losing);
}

} // namespace vk2l
