// The player's order of the mod list: moving a mod, the list shown again in the new order, the
// marks of ticked mods that lose every file to later ones, and the Files view of the winners.

#include "app/launcher_window.h"
#include "app/mod_launcher_page.h"
#include "app/text_conversion.h"
#include "views/mod_list_actions.h"
#include "views/mod_rows.h"

#include <QListWidget>
#include <QScopedValueRollback>
#include <QSignalBlocker>

namespace vk2l {

void TLauncher::moveModInList(int row, ModMove move, int other)
{
    if (busy())
        return; // the catalogue is being read or used: it does not move meanwhile
    const int count = state().ModCount();
    if (row < 0 || row >= count || other < 0 || other >= count || modPage->modList->count() != count)
        return;
    const ModMoveView view =
        moveModClicked(session_, ticks(), static_cast<std::size_t>(row), move, static_cast<std::size_t>(other));
    if (!view.moved)
        return;
    showListOrder(view.ticks);
    const int now = static_cast<int>(view.row);
    const int current = modPage->modList->currentRow();
    modPage->modList->setCurrentRow(now);
    if (current == now)
        onModSelected(); // the same row, but the mod shown in it may be another now
    modPage->modList->scrollToItem(modPage->modList->item(now));
    modPage->modList->setFocus(Qt::OtherFocusReason);
}

void TLauncher::showListOrder(const std::vector<bool>& ticked)
{
    QListWidget& list = *modPage->modList;
    {
        // Row by row in place: the rows stay, their mods change; the preview follows below.
        const QSignalBlocker quiet(list);
        const QScopedValueRollback settingRows(settingRows_, true);
        for (int row = 0; row < list.count() && row < state().ModCount(); ++row) {
            const auto index = static_cast<std::size_t>(row);
            list.item(row)->setText(toQt(state().Mods[index].Name));
            list.item(row)->setCheckState(index < ticked.size() && ticked[index] ? Qt::Checked : Qt::Unchecked);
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
    const QScopedValueRollback settingRows(settingRows_, true);
    modPage->markLosingMods(modRows(state().Mods, ticked));
}

} // namespace vk2l
