/*
 * Builds the main window with its tabs and pages, connects the controls to the handlers and
 * carries the window from start-up to close. Control events come in through the callbacks set in
 * connectHandlers, and those that use the session run inside guarded; window messages come to
 * handle. runMessageLoop offers each message to preTranslate first and dispatches only what that
 * leaves. startUp restores the stored placement before the window is shown, and runClose stores it
 * again while the window and its controls still exist.
 */
#include "win/launcher_window.h"

#include "views/configuration_form.h"
#include "views/form_size.h"
#include "views/handler_errors.h"
#include "views/mod_filter.h"
#include "views/mod_page_buttons.h"
#include "win/app_messages.h"
#include "win/dpi.h"
#include "win/focus_mark.h"
#include "win/manual_page.h"
#include "win/progress_dialog.h"
#include "win/wide.h"

#include <shellapi.h>

#include <algorithm>

namespace vk2l::win {

namespace {

// The form's client area, at 96 DPI: the window's least size too.
constexpr SIZE formSize{formClientWidth, formClientHeight};

} // namespace

LauncherWindow::LauncherWindow(Player& player, const std::filesystem::path& executablePath)
    : player_(player), session_(executablePath, "the launcher window", player)
{
    createPane(nullptr, wide(texts::formCaption).c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0);
    const UINT dpi = windowDpi(hwnd());
    // formSize is a client area, so the frame is added around it before the window is sized. The
    // position is scaled as well: 186 at 144 DPI becomes 279.
    RECT frame{0, 0, scaled(formSize.cx, dpi), scaled(formSize.cy, dpi)};
    AdjustWindowRectExForDpi(&frame, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_CONTROLPARENT, dpi);
    SetWindowPos(hwnd(), nullptr, scaled(275, dpi), scaled(186, dpi), frame.right - frame.left,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
    pages.create(hwnd(), PageControl1);
    pages.addTab(texts::modPageTab);
    pages.addTab(texts::configurationPageTab);
    pages.addTab(texts::manualPageTab);
    modPage.create(hwnd(), TabSheet1);
    configurationPage = std::make_unique<ConfigurationPage>();
    configurationPage->create(hwnd(), TabSheet2);
    manualPage = std::make_unique<ManualPage>();
    manualPage->create(hwnd(), TabSheet3);
    connectHandlers();
    showPage(0);
    layOut();
    // The values of the new page serve as the saved ones until showValues or a save replaces them.
    savedSettings_ = configurationPage->values();
    showFocusCues(hwnd());
}

LauncherWindow::~LauncherWindow() = default;

void LauncherWindow::connectHandlers()
{
    ModLauncherPage& page = modPage;
    // Fills a callback slot with a handler that takes no arguments, wrapped in guarded. The
    // handler's pointer is copied into the lambda, for the slot is called long after this function
    // has returned.
    const auto on = [this](std::function<void()>& slot, void (LauncherWindow::*handler)()) {
        slot = [this, handler] { guarded([this, handler] { (this->*handler)(); }); };
    };
    page.launchButton.onClick = [this] {
        // Shift+Launch! rebuilds the archive even when it is up to date.
        const bool rebuild = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
        guarded([this, rebuild] { onLaunchClicked(rebuild); });
    };
    on(page.backupButton.onClick, &LauncherWindow::onBackupClicked);
    on(page.restoreButton.onClick, &LauncherWindow::onRestoreClicked);
    on(page.setGameDirButton.onClick, &LauncherWindow::onSetGameDirClicked);
    on(page.setModDirButton.onClick, &LauncherWindow::onSetModDirClicked);
    on(page.noTagsBox.onClick, &LauncherWindow::onNoTagsClicked);
    on(page.addModButton.onClick, &LauncherWindow::onAddModClicked);
    on(page.filesButton.onClick, &LauncherWindow::onFilesClicked);
    on(page.filterEdit.onTextChanged, &LauncherWindow::onFilterChanged);
    page.modList.onTicked = [this](std::size_t mod, bool ticked) { guarded([&] { onModTicked(mod, ticked); }); };
    page.modList.onCurrentChanged = [this](std::size_t mod) { guarded([&] { onModSelected(mod); }); };
    // keyboardMove works on the rows the filter shows and may give no request, in which case
    // nothing moves.
    page.modList.onMoveKey = [this](bool up) {
        guarded([&] {
            if (const auto request = keyboardMove(shownMods(), currentMod(), up))
                moveMod(request->row, request->move, request->other);
        });
    };
    // onItem is empty for a drop that hit no item; dropMove decides from it and the half of the
    // row whether there is a move at all.
    page.modList.onDropped = [this](std::size_t dragged, std::optional<std::size_t> onItem, bool upperHalf) {
        guarded([&] {
            if (const auto request = dropMove(shownMods(), dragged, onItem, upperHalf))
                moveMod(request->row, request->move, request->other);
        });
    };
    // The list may ask about a mod that rows_ does not hold; it gets an empty tip instead of a
    // read past the end.
    page.modList.tipOf = [this](std::size_t mod) { return mod < rows_.size() ? rows_[mod].toolTip : std::string(); };
    page.modList.onMenu = [this](POINT at) { guarded([&] { openListMenu(at); }); };
    // A double click follows the rule of the menu's entry: it opens the folder only when the menu
    // would offer that now.
    page.modList.onDoubleClick = [this](std::size_t) {
        guarded([this] {
            if (listMenuItems(busy(), currentMod().has_value()).openFolder)
                onMenuCommand(ModLauncherPage::OpenFolder);
        });
    };
    page.modList.onDeleteKey = [this] { guarded([this] { onMenuCommand(ModLauncherPage::RemoveMod); }); };
    page.onMenuCommand = [this](int command) { guarded([&] { onMenuCommand(command); }); };
    page.onFilesDropped = [this](std::vector<std::filesystem::path> files) {
        // Installed once the drop is over: Explorer is not kept waiting.
        auto archives = droppedArchives(files);
        // The message carries a function on the heap, owned from then on by the RunQueued case in
        // handle. It holds its own copy of the archives, because this callback has returned by the
        // time it runs.
        if (!archives.empty())
            PostMessageW(hwnd(), RunQueued, 0,
                         reinterpret_cast<LPARAM>(new std::function<void()>([this, archives] { installArchives(archives); })));
    };
    // The panel is shown or hidden outside guarded, so it follows the box even when storing the
    // choice fails.
    page.logShownBox.onClick = [this] {
        const bool shown = modPage.logShownBox.checked();
        modPage.showLog(shown);
        guarded([this, shown] { storeLogShown(session_, shown); });
    };
    pages.onChanged = [this](int index) { showPage(index); };
    configurationPage->onReload = [this] { guarded([this] { onReloadSettings(); }); };
    configurationPage->onSave = [this] { guarded([this] { onSaveSettings(); }); };
    manualPage->onLoadManual = [this] { guarded([this] { manualPage->show(session_.manual); }); };
}

bool preTranslate(LauncherWindow& window, MSG& message)
{
    // Shortcuts are looked for only in a WM_KEYDOWN meant for a control inside the window;
    // everything else goes straight to the dialog manager.
    if (message.message != WM_KEYDOWN || !IsChild(window.hwnd(), message.hwnd))
        return IsDialogMessageW(window.hwnd(), &message) != FALSE;
    const bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    // Ctrl+F: the filter of the first page, its text selected.
    if (message.wParam == 'F' && control && window.pages.current() == 0) {
        window.modPage.filterEdit.focus();
        window.modPage.filterEdit.selectAll();
        return true;
    }
    // Ctrl+Tab and Ctrl+Shift+Tab: the next and the previous page.
    if (message.wParam == VK_TAB && control) {
        // Adding 2 modulo 3 is one step back without a negative number: from page 0 to (0 + 2) % 3
        // = 2. The 3 must match the number of tabs the constructor adds.
        window.pages.select((window.pages.current() + (shift ? 2 : 1)) % 3);
        return true;
    }
    // Escape in the mod filter clears a filter that holds text; otherwise it is the dialog
    // manager's.
    if (message.wParam == VK_ESCAPE && message.hwnd == window.modPage.filterEdit.hwnd()
        && escapeClearsFilter(window.modPage.filterEdit.text())) {
        SetWindowTextW(message.hwnd, L""); // the filter's change shows every row again
        return true;
    }
    // Enter presses the focused button, as Space does.
    if (message.wParam == VK_RETURN && !control) {
        HWND focus = GetFocus();
        const auto style = GetWindowLongPtrW(focus, GWL_STYLE);
        wchar_t kind[16] = {};
        GetClassNameW(focus, kind, 16);
        // BS_PUSHBUTTON is 0 and BS_DEFPUSHBUTTON 1; check boxes, radio buttons and group boxes
        // have higher types, so Enter on them is left to the dialog manager.
        if (lstrcmpiW(kind, WC_BUTTONW) == 0 && (style & BS_TYPEMASK) <= BS_DEFPUSHBUTTON && IsWindowEnabled(focus)) {
            // Sent to the button's parent, which is where a real click is reported; for a button
            // on a page that is not the main window.
            SendMessageW(GetParent(focus), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(focus), BN_CLICKED),
                         reinterpret_cast<LPARAM>(focus));
            return true;
        }
    }
    return IsDialogMessageW(window.hwnd(), &message) != FALSE;
}

int runMessageLoop(LauncherWindow& window)
{
    MSG message;
    // GetMessageW gives 0 for WM_QUIT and -1 on an error, and either ends the loop. After WM_QUIT,
    // wParam is the code given to PostQuitMessage.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (preTranslate(window, message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

// Callbacks are called from window procedures, which an exception must not cross. With noexcept,
// one that got out of runGuarded would end the program.
void LauncherWindow::guarded(const std::function<void()>& handler) noexcept { runGuarded(player_, handler); }

// Each page is told on every change, so the one shown before is hidden without keeping track of
// it.
void LauncherWindow::showPage(int index)
{
    modPage.setVisiblePage(index == 0);
    configurationPage->setVisiblePage(index == 1);
    manualPage->setVisiblePage(index == 2);
}

void LauncherWindow::layOut()
{
    RECT client{};
    GetClientRect(hwnd(), &client);
    const int margin = scaled(4, windowDpi(hwnd()));
    pages.place({client.left + margin, client.top + margin, client.right - margin, client.bottom - margin});
    const RECT area = pages.pageArea();
    // The pages are siblings of the tab control, not its children; HWND_TOP keeps them above it,
    // or it could cover them. Hidden pages are placed too, so a change of page needs no new
    // layout.
    for (HWND page : {modPage.hwnd(), configurationPage->hwnd(), manualPage->hwnd()})
        SetWindowPos(page, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top,
                     SWP_NOACTIVATE);
}

LRESULT LauncherWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE: layOut(); return 0;
    case WM_GETMINMAXINFO: {
        // The form's size inside the frame the window has (the one the DPI gives while it has
        // none yet), so that the client area is never smaller than the form.
        const UINT dpi = windowDpi(hwnd());
        RECT outer{}, inner{};
        SIZE frame{0, 0};
        // The real frame is outer size less client size: 816 by 639 around 800 by 600 gives 16 by
        // 39. A minimised window, or one with no client height yet, has no usable frame to
        // measure.
        if (GetWindowRect(hwnd(), &outer) && GetClientRect(hwnd(), &inner) && inner.bottom > 0 && !IsIconic(hwnd())) {
            frame = {(outer.right - outer.left) - inner.right, (outer.bottom - outer.top) - inner.bottom};
        } else {
            RECT margins{0, 0, 0, 0};
            AdjustWindowRectExForDpi(&margins, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_CONTROLPARENT, dpi);
            frame = {margins.right - margins.left, margins.bottom - margins.top};
        }
        auto& limits = *reinterpret_cast<MINMAXINFO*>(lParam);
        limits.ptMinTrackSize = {scaled(formSize.cx, dpi) + frame.cx, scaled(formSize.cy, dpi) + frame.cy};
        return 0;
    }
    case WM_DPICHANGED: {
        // The system's suggestion, then every control in the font of the new DPI.
        const auto& suggested = *reinterpret_cast<const RECT*>(lParam);
        // This comes before the resize and the layouts below, which ask windowDpi and would
        // otherwise still be given the old DPI.
        rememberDpi(hwnd(), HIWORD(wParam));
        const HFONT font = messageFont(HIWORD(wParam));
        // EnumChildWindows goes down to the children of children, so the controls on the pages are
        // reached as well. The font is the shared one from messageFont; no control owns it.
        EnumChildWindows(
            hwnd(),
            [](HWND child, LPARAM f) {
                SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(f), TRUE);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(font));
        SetWindowPos(hwnd(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                     suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
        // Laid out again even where the suggested size is the old one.
        layOut();
        modPage.layOut();
        configurationPage->layOut();
        manualPage->layOut();
        return 0;
    }
    case WM_CLOSE:
        // While a task runs its progress dialog asks whether to stop it and close.
        if (HWND progress = ProgressDialog::current(); progress != nullptr && progress != hwnd()) {
            PostMessageW(progress, WM_CLOSE, 0, 0);
            return 0;
        }
        // The settings question comes last, so the player is not asked about unsaved changes when
        // the window could not close anyway, being busy or disabled by a modal window.
        if (busy() || !IsWindowEnabled(hwnd()) || !mayLeaveSettings())
            return 0;
        // Runs before DestroyWindow because it reads the placement and the check boxes from live
        // windows. An error in it stays inside guarded, so the window closes all the same.
        guarded([this] { runClose(); });
        DestroyWindow(hwnd());
        return 0;
    case WM_ACTIVATE:
        // The focus goes back where it was when the player returns to the window, as in a dialog.
        if (LOWORD(wParam) == WA_INACTIVE) {
            // Only a control inside this window is remembered; any other focus leaves lastFocus_
            // as it was.
            if (HWND focus = GetFocus(); focus != nullptr && IsChild(hwnd(), focus))
                lastFocus_ = focus;
        } else if (lastFocus_ != nullptr && IsWindow(lastFocus_) && IsChild(hwnd(), lastFocus_)) {
            SetFocus(lastFocus_);
            // Returns without the default handling, which would move the focus to the window
            // itself. The handle was checked first, as its control may have been destroyed in the
            // meantime.
            return 0;
        }
        break;
    case WM_DESTROY:
        // The property must be removed while the window handle is still valid, and WM_DESTROY is
        // the last point used for that here.
        forgetDpi(hwnd());
        PostQuitMessage(0);
        return 0;
    case RunQueued: {
        // Takes over the function that was posted with the message and frees it once it has run.
        const std::unique_ptr<std::function<void()>> work(reinterpret_cast<std::function<void()>*>(lParam));
        guarded(*work);
        return 0;
    }
    default: break;
    }
    return Pane::handle(message, wParam, lParam);
}

namespace {

// The frame around the client area at the window's DPI: the stored place is the inner area's,
// as every window keeps it.
RECT frameMargins(HWND window)
{
    // Adjusting an empty rectangle leaves the margins alone, left and top negative: -8, -31, 8, 8,
    // say. Adding them to an inner rectangle gives the outer one, and subtracting them gives the
    // inner one back.
    RECT margins{0, 0, 0, 0};
    AdjustWindowRectExForDpi(&margins, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_CONTROLPARENT, windowDpi(window));
    return margins;
}

} // namespace

void LauncherWindow::startUp(int show)
{
    modPage.showLog(storedLogShown()); // as the player left it
    if (const auto placement = readWindowPlacement()) {
        WINDOWPLACEMENT place{};
        place.length = sizeof place;
        // Read first so that the fields not set below keep their present values.
        GetWindowPlacement(hwnd(), &place);
        const RECT margins = frameMargins(hwnd());
        // An inner left of 100 and width of 800, with margins of -8 and 8, become an outer 92 to
        // 908. runClose does the reverse.
        place.rcNormalPosition = {placement->left + margins.left, placement->top + margins.top,
                                  placement->left + placement->width + margins.right,
                                  placement->top + placement->height + margins.bottom};
        // SetWindowPlacement also applies showCmd; SW_HIDE keeps the window off the screen until
        // ShowWindow below.
        place.showCmd = SW_HIDE;
        SetWindowPlacement(hwnd(), &place);
        // The stored maximised state counts only for a normal show; a caller that asks for another
        // state gets that one.
        if (placement->maximised && show == SW_SHOWNORMAL)
            show = SW_SHOWMAXIMIZED;
    }
    ShowWindow(hwnd(), show);
    // Paints the window at once, so that it is not blank behind the boxes of the start-up
    // sequence.
    UpdateWindow(hwnd());
    guarded([this] { runStartUp(); });
    modPage.modList.focus();
}

// StartUp decides which steps run and in what order; this supplies only the callbacks that touch
// the window, so the sequence itself needs no knowledge of the controls.
void LauncherWindow::runStartUp()
{
    StartUp startUp(session_, gameFolderDialog, modFolderDialog);
    StartUpSteps steps;
    steps.showCaption = [this](const std::string& caption) { SetWindowTextW(hwnd(), wide(caption).c_str()); };
    steps.showNoTags = [this](bool ticked) { modPage.noTagsBox.setChecked(ticked); };
    steps.showLoadManual = [this](bool ticked) { manualPage->loadOnStartBox.setChecked(ticked); };
    steps.showGameSettings = [this](const GameSettingsValues& values) { showValues(values); };
    steps.showButtons = [this](const ModPageButtons& buttons) { showButtons(buttons); };
    steps.scanMods = [this] { scanMods(); };
    steps.applySelection = [this] { applySelection(); };
    steps.showFirstPage = [this] { pages.select(0); };
    steps.showManual = [this] { manualPage->show(session_.manual); };
    startUp.run(steps);
}

void LauncherWindow::showButtons(const ModPageButtons& buttons)
{
    // The state is kept as well as shown, so that it can be used again without asking the
    // controls.
    buttons_ = buttons;
    modPage.launchButton.setEnabled(buttons.launch);
    modPage.backupButton.setEnabled(buttons.backup);
    modPage.restoreButton.setEnabled(buttons.restore);
}

void LauncherWindow::showAction(const ActionView& view)
{
    showButtons(view.buttons);
    for (const std::string& line : view.log)
        addToLog(line);
}

void LauncherWindow::addToLog(const std::string& line)
{
    // One line added may put several lines in the panel, or none: activity_ decides, and the panel
    // shows just what it returns.
    for (const std::string& shown : activity_.add(line))
        modPage.logPanel.appendLine(shown);
}

void LauncherWindow::runClose()
{
    // rcNormalPosition is the restored place even while the window is maximised, so both that
    // place and the maximised flag are stored.
    WINDOWPLACEMENT place{};
    place.length = sizeof place;
    GetWindowPlacement(hwnd(), &place);
    const RECT margins = frameMargins(hwnd());
    // Takes off the margins that startUp adds: an outer 92 to 908 is stored as left 100, width
    // 800, so the window does not grow or wander from one run to the next.
    const RECT normal{place.rcNormalPosition.left - margins.left, place.rcNormalPosition.top - margins.top,
                      place.rcNormalPosition.right - margins.right, place.rcNormalPosition.bottom - margins.bottom};
    const WindowPlacement placement{static_cast<int>(normal.left), static_cast<int>(normal.top),
                                    static_cast<int>(normal.right - normal.left),
                                    static_cast<int>(normal.bottom - normal.top), place.showCmd == SW_SHOWMAXIMIZED};
    // The qualifier is needed: a plain runClose would find this member function, which takes no
    // arguments, before the one in vk2l.
    vk2l::runClose(session_, modPage.noTagsBox.checked(), manualPage->loadOnStartBox.checked(), ticks_, placement);
}

} // namespace vk2l::win
