/*
 * Builds the page's controls, places them through a tree of boxes, and turns menu choices and
 * dropped files into calls of the page's callbacks. create makes the controls first and the tree
 * after them; layOut then places that tree on each change of size. Folding the log away replaces
 * the whole tree. The page decides nothing about mods: it passes on a command number or a list of
 * paths, and does so only when a callback is set.
 */
#include "win/mod_launcher_page.h"

#include "views/activity_panel.h"
#include "views/window_texts.h"
#include "win/dpi.h"
#include "win/wide.h"

#include <shellapi.h>

namespace vk2l::win {

void ModLauncherPage::create(HWND parent, int id)
{
    createPane(parent, L"", WS_CHILD | WS_CLIPCHILDREN, 0, id);
    HWND page = hwnd();
    // Made in the page's Tab order: the list and its filter, the buttons from left to right,
    // the list's own buttons, the readme, the log.
    modList.create(page, CheckListBox1, true);
    filterEdit.create(page, ModFilter);
    filterEdit.setCue(wide(texts::modFilterPlaceholder).c_str());
    launchButton.create(page, Button1, texts::launchCaption);
    noTagsBox.create(page, CheckBox1, texts::noTagsCaption);
    setModDirButton.create(page, Button3, texts::setModDirCaption);
    setGameDirButton.create(page, Button4, texts::setGameDirCaption);
    backupButton.create(page, Button5, texts::backupCaption);
    restoreButton.create(page, Button2, texts::restoreCaption);
    addModButton.create(page, AddMod, texts::addModCaption);
    filesButton.create(page, ShowFiles, texts::filesCaption);
    readmePanel.createMemo(page, Memo1);
    readmePanel.setText(texts::welcome);
    logShownBox.create(page, ActivityLogShown, texts::activityLogCaption);
    logShownBox.setChecked(true);
    logPanel.createMemo(page, ActivityLog);
    logShownBox.onClick = [this] { showLog(logShownBox.checked()); };
    tickedCountLabel.create(page, TickedCount, "0 of 0 ticked", SS_RIGHT | SS_CENTERIMAGE);
    screenshotView.create(page, Image1);
    noScreenshotLabel.create(page, Label1, texts::noScreenshot, SS_CENTER | SS_CENTERIMAGE);
    // The label shares the picture's place, so it starts hidden.
    noScreenshotLabel.setVisible(false);
    // These three start greyed; the page itself does not enable them.
    launchButton.setEnabled(false);
    backupButton.setEnabled(false);
    restoreButton.setEnabled(false);
    // Without this call the window gets no WM_DROPFILES.
    DragAcceptFiles(page, TRUE);
    layout_ = buildLayout(true);
}

// Makes a new tree over the same controls. The second argument of add is the share of the room
// left over, the third a fixed size: the list is the only item with a share in the left column, so
// it gains the room when the log is left out.
std::unique_ptr<Box> ModLauncherPage::buildLayout(bool logShown)
{
    // Half the width each: the list with its filter row and the log, and the preview over the readme.
    auto filterRow = row(4);
    filterRow->add(filterEdit, 1).add(addModButton, 0, 70).add(filesButton, 0, 64).add(tickedCountLabel, 0, 0);
    auto left = column(4);
    left->add(modList, 1).add(std::move(filterRow), 0);
    auto toggleRow = row(0); // the box at the left, under the filter
    toggleRow->add(logShownBox).addSpace(0, 1);
    left->add(std::move(toggleRow), 0, 19);
    if (logShown)
        left->add(logPanel, 0, 78);
    auto right = column(8);
    right->add(screenshotView, 1).add(readmePanel, 1);
    auto top = row(8);
    top->add(std::move(left), 1).add(std::move(right), 1);
    auto buttons = row(6);
    // The space at the end takes the spare width, so the buttons stay together at the left.
    buttons->add(launchButton, 0, 57).add(noTagsBox).add(setModDirButton, 0, 75).add(setGameDirButton, 0, 75)
        .add(backupButton, 0, 50).add(restoreButton, 0, 52).addSpace(0, 1);
    auto page = std::make_unique<Box>(Box::Direction::Column, 8, 8);
    page->add(std::move(top), 1).add(std::move(buttons), 0, 25);
    return page;
}

void ModLauncherPage::showLog(bool shown)
{
    // The box is set here too, so a call from elsewhere keeps it in step with the panel. The new
    // tree must be in place before layOut, which reads layout_.
    logShownBox.setChecked(shown);
    logPanel.setVisible(shown);
    layout_ = buildLayout(shown);
    layOut();
}

void ModLauncherPage::layOut()
{
    RECT client{};
    GetClientRect(hwnd(), &client);
    layout_->place(client, windowDpi(hwnd()));
    // The label is not in the tree, so it gets the picture's rectangle once the tree is placed.
    // GetWindowRect answers in screen coordinates; MapWindowPoints turns both corners, hence the
    // 2, into the page's own.
    RECT picture{};
    GetWindowRect(screenshotView.hwnd(), &picture);
    MapWindowPoints(nullptr, hwnd(), reinterpret_cast<POINT*>(&picture), 2);
    noScreenshotLabel.place(picture);
}

void ModLauncherPage::openListMenu(POINT at, const ListMenuItems& items, const std::vector<std::string>& recent)
{
    HMENU menu = CreatePopupMenu();
    HMENU recentMenu = CreatePopupMenu();
    for (std::size_t k = 0; k < recent.size(); ++k)
        AppendMenuW(recentMenu, MF_STRING, static_cast<UINT_PTR>(RecentList1 + static_cast<int>(k)), wide(recent[k]).c_str());
    const auto item = [menu](bool enabled, int command, const char* caption) {
        AppendMenuW(menu, MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), static_cast<UINT_PTR>(command),
                    wide(caption).c_str());
    };
    item(items.refresh, Refresh1, texts::refreshItem);
    item(items.unselectAll, Unselectall1, texts::unselectAllItem);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    item(items.saveList, Savelist1, texts::saveListItem);
    item(items.loadList, Loadlist1, texts::loadListItem);
    // Attached even when it is empty and greyed, so that the menu owns it and destroying the menu
    // frees both.
    AppendMenuW(menu, MF_POPUP | (items.recentLists ? MF_ENABLED : MF_GRAYED), reinterpret_cast<UINT_PTR>(recentMenu),
                wide(texts::recentListsItem).c_str());
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    item(items.openFolder, OpenFolder, texts::openFolderItem);
    item(items.removeMod, RemoveMod, texts::removeModItem);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    item(items.rebuildAndLaunch, RebuildAndLaunch, texts::rebuildAndLaunchItem);
    // TPM_RETURNCMD makes the call return the chosen command instead of sending WM_COMMAND; 0
    // means the menu was closed without a choice. The menu is destroyed before the command runs.
    const int command = chooseFromMenu ? chooseFromMenu(menu)
                                       : TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, hwnd(), nullptr);
    DestroyMenu(menu); // and its submenu with it
    if (command != 0 && onMenuCommand)
        onMenuCommand(command);
}

LRESULT ModLauncherPage::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE: layOut(); return 0;
    case WM_DROPFILES: {
        const auto drop = reinterpret_cast<HDROP>(wParam);
        std::vector<std::filesystem::path> files;
        // The index 0xFFFFFFFF asks for the number of files instead of a name.
        const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            // The first call gives the length without the closing null, so one character is added
            // for it; the second returns the characters copied, and resize cuts the null off. A
            // path of 8 characters gets a buffer of 9 and ends at 8.
            std::wstring name(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
            name.resize(DragQueryFileW(drop, i, name.data(), static_cast<UINT>(name.size())));
            files.emplace_back(name);
        }
        // The paths are copies by now, so the drop can be released before the callback, however
        // long that takes.
        DragFinish(drop);
        if (onFilesDropped)
            onFilesDropped(std::move(files));
        return 0;
    }
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
        // "Backup" stands out in red: the first thing a new player must press.
        if (reinterpret_cast<HWND>(lParam) == backupButton.hwnd()) {
            SetTextColor(reinterpret_cast<HDC>(wParam), RGB(255, 0, 0));
            // The returned brush paints the control's background. It belongs to the system and
            // must not be deleted. Other controls go on to Pane::handle.
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        }
        break;
    default: break;
    }
    return Pane::handle(message, wParam, lParam);
}

} // namespace vk2l::win
