/*
 * Reads the mod list again or moves one mod in it, keeping each tick with its mod while row
 * numbers change. A refresh carries the ticks over by name through the stored selection, a move by
 * folder. The window's own drawing comes in as optional callbacks, run before any busy box of a
 * scan.
 */
#include "views/mod_list_actions.h"

#include "views/game_actions.h"
#include "mods/selection.h"
#include "views/mod_rows.h"

namespace vk2l {

bool scanMods(LauncherSession& session, Memo& memo, bool noTags, const std::function<void()>& fillList,
              const std::function<void()>& drawMemo)
{
    LauncherSession::ScanOutcome scan;
    try {
        scan = session.scan(noTags, true);
    } catch (...) {
        if (fillList)
            fillList(); // the mods found before the error stay listed
        throw;
    }
    if (fillList)
        fillList();
    if (scan.cancelled)
        return false; // the list as it was, and its memo
    memo.showScan(scan.result, session.state.Mods.size(), session.state.ModDir);
    if (drawMemo)
        drawMemo();
    if (scan.busy)
        showBusy(session); // the mods' archives wait for the next scan
    return true;
}

RefreshView refreshMods(LauncherSession& session, Memo& memo, bool noTags, const std::vector<bool>& ticks,
                        const std::function<void()>& fillList, const std::function<void()>& drawMemo)
{
    // Must come before the scan: the ticks belong to the rows as they are now, and the scan may
    // change those.
    session.state.SelectedMods = CollectSelection(session.modNames(), ticks);
    RefreshView view;
    view.read = scanMods(session, memo, noTags, fillList, drawMemo);
    view.ticks = ApplySelection(session.state.SelectedMods, session.modNames());
    return view;
}

ModMoveView moveModClicked(LauncherSession& session, const std::vector<bool>& ticks, std::size_t row, ModMove move,
                           std::size_t other)
{
    const std::vector<ModINFO>& mods = session.state.Mods;
    ModMoveView view{false, ticks, row};
    if (row >= mods.size() || other >= mods.size())
        return view;
    // Folder and ticks are noted before the move, since mods refers to the live list and row may
    // then name another mod. With A, B, C and only A ticked, moving A after C gives B, C, A, the
    // ticks false, false, true, and row 2.
    const std::filesystem::path moved = mods[row].Folder;
    const auto byFolder = ticksByFolder(mods, ticks);
    if (!session.moveMod(row, move, other)) {
        showBusy(session);
        return view;
    }
    view.moved = true;
    view.ticks = ticksInOrder(session.state.Mods, byFolder);
    if (const std::size_t now = rowOfFolder(session.state.Mods, moved); now != noRow)
        view.row = now;
    return view;
}

} // namespace vk2l
