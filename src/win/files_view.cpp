/*
 * Shows a modal view with a message loop of its own: run builds the controls, disables the owner,
 * pumps messages until closed_ is set or the window is gone, and then hands the owner back.
 * Closing only sets closed_, so the window is still there until run destroys it. Each change of
 * the filter's text rebuilds the table and the count from winners_, which stays as it was given.
 */
#include "win/files_view.h"

#include "views/files_view.h"
#include "views/window_texts.h"
#include "win/dpi.h"
#include "win/focus_mark.h"
#include "win/wide.h"

namespace vk2l::win {

void FilesView::run(HWND owner, FileWinners winners, const std::function<void(FilesView&)>& shown)
{
    FilesView view(std::move(winners));
    view.createPane(nullptr, wide(texts::filesTitle).c_str(), WS_OVERLAPPEDWINDOW & ~WS_MINIMIZEBOX, WS_EX_DLGMODALFRAME);
    SetWindowLongPtrW(view.hwnd(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner)); // owned: above the window
    HWND self = view.hwnd();
    view.filterEdit.create(self, FilesFilter);
    view.filterEdit.setCue(wide(texts::filesFilterPlaceholder).c_str());
    view.table.createTable(self, FilesTable,
                           {texts::filesColumns[0], texts::filesColumns[1], texts::filesColumns[2], texts::filesColumns[3]});
    view.countLabel.create(self, FilesCount, "");
    view.closeButton.create(self, IDCANCEL, "Close");
    view.filterEdit.onTextChanged = [&view] { view.filter(); };
    view.closeButton.onClick = [&view] { view.closed_ = true; };
    auto buttons = row();
    buttons->add(view.countLabel, 1).add(view.closeButton, 0, 75);
    // The layout must be in place before SetWindowPos below, because WM_SIZE uses it.
    view.layout_ = std::make_unique<Box>(Box::Direction::Column, 6, 8);
    view.layout_->add(view.filterEdit, 0, 23).add(view.table, 1).add(std::move(buttons), 0, 25);
    view.filter();
    showFocusCues(self);

    const UINT dpi = windowDpi(owner);
    RECT ownerRect{};
    GetWindowRect(owner, &ownerRect);
    const int width = scaled(640, dpi);
    const int height = scaled(480, dpi);
    // Centred on the owner: one from 100 to 900 and a width of 640 give (100 + 900 - 640) / 2 =
    // 180, which leaves 80 on either side.
    SetWindowPos(self, nullptr, (ownerRect.left + ownerRect.right - width) / 2,
                 (ownerRect.top + ownerRect.bottom - height) / 2, width, height, SWP_NOZORDER);
    const bool ownerWasEnabled = IsWindowEnabled(owner) != FALSE;
    EnableWindow(owner, FALSE);
    ShowWindow(self, SW_SHOW);
    view.filterEdit.focus();
    if (shown)
        shown(view);
    while (!view.closed_ && IsWindow(self)) {
        MSG message;
        if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
            // This loop has taken the WM_QUIT, so it is posted again for the loop outside to end
            // as well.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (IsDialogMessageW(self, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // Enabled before the view is destroyed: with its owner still disabled, Windows would activate
    // some other window. An owner that was disabled beforehand stays so.
    EnableWindow(owner, ownerWasEnabled ? TRUE : FALSE);
    SetActiveWindow(owner);
    DestroyWindow(self);
}

void FilesView::filter()
{
    const std::vector<FileRowCells> cells = fileRows(winners_);
    const std::vector<bool> shown = shownFiles(winners_, filterEdit.text());
    std::vector<std::vector<std::string>> rows;
    std::size_t count = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // The two lists run in parallel by index; a row without an entry in shown is left out,
        // though the count's total still includes it.
        if (i < shown.size() && shown[i]) {
            rows.emplace_back(cells[i].begin(), cells[i].end());
            ++count;
        }
    }
    table.showTable(rows);
    countLabel.setText(filesCountText(count, cells.size()));
}

LRESULT FilesView::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE: {
        RECT client{};
        GetClientRect(hwnd(), &client);
        layout_->place(client, windowDpi(hwnd()));
        return 0;
    }
    case WM_CLOSE: closed_ = true; return 0;
    // The Close button has this ID too; a command with a control's handle in lParam goes on to
    // Pane::handle.
    case WM_COMMAND:
        // Escape, as the dialog manager gives it.
        if (LOWORD(wParam) == IDCANCEL && lParam == 0) {
            closed_ = true;
            return 0;
        }
        break;
    default: break;
    }
    return Pane::handle(message, wParam, lParam);
}

} // namespace vk2l::win
