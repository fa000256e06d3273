#include "win/launcher_window.h"

#include "launch/game_files.h"
#include "launch/tag_box.h"
#include "mods/file_winners.h"
#include "mods/mod_list_file.h"
#include "mods/selection.h"
#include "platform/errors/launcher_error.h"
#include "platform/paths/native_path.h"
#include "session/texts.h"
#include "win/dpi.h"
#include "win/manual_page.h"
#include "win/wide.h"

#include <shellapi.h>

#include <algorithm>

namespace vk2l::win {

namespace {

// The form's client area, at 96 DPI: the window's least size too.
constexpr SIZE formSize{778, 440};
constexpr int mainDirectoryMax = 32767;

} // namespace

LauncherWindow::LauncherWindow(Player& player, const std::filesystem::path& executablePath)
    : player_(player), session_(executablePath, "the launcher window", player)
{
    createPane(nullptr, wide(formCaption).c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0);
    const UINT dpi = windowDpi(hwnd());
    RECT frame{0, 0, scaled(formSize.cx, dpi), scaled(formSize.cy, dpi)};
    AdjustWindowRectExForDpi(&frame, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_CONTROLPARENT, dpi);
    SetWindowPos(hwnd(), nullptr, scaled(275, dpi), scaled(186, dpi), frame.right - frame.left,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
    pages.create(hwnd(), PageControl1);
    pages.addTab("MOD Launcher");
    pages.addTab("VK2 Configuration");
    pages.addTab("Manual");
    modPage.create(hwnd(), TabSheet1);
    manualPage = std::make_unique<ManualPage>();
    manualPage->create(hwnd(), TabSheet3);
    connectHandlers();
    showPage(0);
    layOut();
    (void)mainDirectoryMax;
}

LauncherWindow::~LauncherWindow() = default;

void LauncherWindow::connectHandlers()
{
    ModLauncherPage& page = modPage;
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
    on(page.filterEdit.onTextChanged, &LauncherWindow::onFilterChanged);
    page.modList.onTicked = [this](std::size_t mod, bool ticked) { guarded([&] { onModTicked(mod, ticked); }); };
    page.modList.onCurrentChanged = [this](std::size_t mod) { guarded([&] { onModSelected(mod); }); };
    page.modList.onMoveRequested = [this](std::size_t mod, bool before, std::size_t other) {
        guarded([&] { moveMod(mod, before, other); });
    };
    page.modList.tipOf = [this](std::size_t mod) -> std::string {
        return mod < losing_.size() && losing_[mod] ? "Every file of this mod is replaced by a later mod" : "";
    };
    page.modList.onMenu = [this](POINT at) {
        modPage.openListMenu(at, !busy(), modPage.modList.currentRow() >= 0);
    };
    page.modList.onDoubleClick = [this](std::size_t) { guarded([this] { onMenuCommand(ModLauncherPage::OpenFolder); }); };
    page.onMenuCommand = [this](int command) { guarded([&] { onMenuCommand(command); }); };
    page.onFilesDropped = [this](std::vector<std::filesystem::path> files) {
        guarded([&] { installArchives(files); });
    };
    pages.onChanged = [this](int index) { showPage(index); };
    manualPage->onLoadManual = [this] { guarded([this] { manualPage->show(session_.manual); }); };
}

int runMessageLoop(LauncherWindow& window)
{
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Ctrl+F: the filter of the first page, its text selected.
        if (message.message == WM_KEYDOWN && message.wParam == 'F' && (GetKeyState(VK_CONTROL) & 0x8000) != 0
            && window.pages.current() == 0 && IsChild(window.hwnd(), message.hwnd)) {
            window.modPage.filterEdit.focus();
            window.modPage.filterEdit.selectAll();
            continue;
        }
        if (IsDialogMessageW(window.hwnd(), &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

void LauncherWindow::guarded(const std::function<void()>& handler) noexcept
{
    try {
        handler();
    } catch (const LauncherError& error) {
        player_.error(error.what());
    } catch (const std::exception& error) {
        player_.error(error.what());
    } catch (...) {
        player_.error("An unknown error ended the action.");
    }
}

void LauncherWindow::showPage(int index)
{
    modPage.setVisiblePage(index == 0);
    manualPage->setVisiblePage(index == 2);
}

void LauncherWindow::layOut()
{
    RECT client{};
    GetClientRect(hwnd(), &client);
    const int margin = scaled(4, windowDpi(hwnd()));
    pages.place({client.left + margin, client.top + margin, client.right - margin, client.bottom - margin});
    const RECT area = pages.pageArea();
    for (HWND page : {modPage.hwnd(), manualPage->hwnd()})
        SetWindowPos(page, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top,
                     SWP_NOACTIVATE);
}

LRESULT LauncherWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE: layOut(); return 0;
    case WM_GETMINMAXINFO: {
        const UINT dpi = windowDpi(hwnd());
        RECT frame{0, 0, scaled(formSize.cx, dpi), scaled(formSize.cy, dpi)};
        AdjustWindowRectExForDpi(&frame, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_CONTROLPARENT, dpi);
        auto& limits = *reinterpret_cast<MINMAXINFO*>(lParam);
        limits.ptMinTrackSize = {frame.right - frame.left, frame.bottom - frame.top};
        return 0;
    }
    case WM_DPICHANGED: {
        // The system's suggestion, then every control in the font of the new DPI.
        const auto& suggested = *reinterpret_cast<const RECT*>(lParam);
        const HFONT font = messageFont(HIWORD(wParam));
        EnumChildWindows(
            hwnd(),
            [](HWND child, LPARAM f) {
                SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(f), TRUE);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(font));
        SetWindowPos(hwnd(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                     suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
        layOut();
        modPage.layOut();
        return 0;
    }
    case WM_CLOSE:
        if (busy() || !IsWindowEnabled(hwnd()))
            return 0;
        guarded([this] { runClose(); });
        DestroyWindow(hwnd());
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return Pane::handle(message, wParam, lParam);
    }
}

void LauncherWindow::startUp(int show)
{
    if (const auto placement = readWindowPlacement()) {
        WINDOWPLACEMENT place{};
        place.length = sizeof place;
        GetWindowPlacement(hwnd(), &place);
        place.rcNormalPosition = {placement->left, placement->top, placement->left + placement->width,
                                  placement->top + placement->height};
        place.showCmd = SW_HIDE;
        SetWindowPlacement(hwnd(), &place);
        if (placement->maximised && show == SW_SHOWNORMAL)
            show = SW_SHOWMAXIMIZED;
    }
    ShowWindow(hwnd(), show);
    UpdateWindow(hwnd());
    guarded([this] { runStartUp(); });
    modPage.modList.focus();
}

void LauncherWindow::runStartUp()
{
    state().Initializing = true;
    SetWindowTextW(hwnd(), wide(std::string(formCaption).insert(26, versionText)).c_str());
    readLauncherSettings();
    if (!state().GameDir.empty()) {
        if (needsTelling(startUpReport_))
            player_.warning(stateText(startUpReport_, windowWords()));
        else if (const std::string warning = archiveSizeWarning(startUpReport_); !warning.empty())
            player_.warning(warning);
    }
    scanMods();
    applySelection();
    state().Initializing = false;
    pages.select(0);
    if (session_.stored.loadManual)
        manualPage->show(session_.manual);
}

void LauncherWindow::readLauncherSettings()
{
    try {
        session_.readStoredChoices();
    } catch (...) {
        showStoredChoices();
        throw;
    }
    if (!session_.stored.keyExists) {
        player_.warning("This is the first time you run the Launcher.\r\n"
                        "Please set your VK2 and MOD dirs and hit the backup button NOW.");
        return;
    }
    showStoredChoices();
}

void LauncherWindow::showStoredChoices()
{
    const StoredSettings& stored = session_.stored;
    if (!stored.modDir.empty())
        modFolderStart_ = stored.modDir;
    {
        // The tag box's rule runs before the game folder is read, as it always has.
        const std::filesystem::path gameDir = std::exchange(state().GameDir, {});
        modPage.noTagsBox.setChecked(tagBoxTick(state(), stored.simpleDirs));
        state().GameDir = gameDir;
    }
    manualPage->loadOnStartBox.setChecked(stored.loadManual);
    if (!stored.gameDirKnown)
        return;
    gameFolderStart_ = state().GameDir;
    if (hasGameExecutable(state().GameDir))
        modPage.launchButton.setEnabled(true);
    const GameOutcome recovered = session_.recover();
    startUpReport_ = recovered.result == GameResult::Busy ? session_.readGame() : recovered.report;
    showGameState(startUpReport_);
    if (const std::string text = recoveryText(recovered.recovery, state().LanguageCode); !text.empty())
        player_.warning(text);
    if (modPage.backupButton.enabled() && !needsTelling(startUpReport_))
        player_.warning("Please hit the backup button NOW.");
}

void LauncherWindow::showGameState(const GameReport& report)
{
    bool backup = false;
    bool restore = false;
    switch (report.state) {
    case GameState::NoGameFolder:
    case GameState::Unswapped:
    case GameState::OriginalsBack: backup = true; break;
    case GameState::Swapped:
    case GameState::SwappedWithoutBackup:
    case GameState::DamagedBackup: restore = true; break;
    case GameState::ForeignBackup:
    case GameState::Interrupted:
    case GameState::Unrecognised: break;
    }
    modPage.backupButton.setEnabled(backup);
    modPage.restoreButton.setEnabled(restore);
}

void LauncherWindow::showMessage(const Message& message) { player_.showMessage(message.kind, message.text, Player::Buttons::Ok); }

void LauncherWindow::showBusy() { player_.error(busyText(session_.lock().heldBy())); }

void LauncherWindow::addToMemo(const std::string& line) { modPage.readmePanel.appendLine(line); }

void LauncherWindow::runClose()
{
    collectSelection();
    WINDOWPLACEMENT place{};
    place.length = sizeof place;
    GetWindowPlacement(hwnd(), &place);
    const RECT& normal = place.rcNormalPosition;
    const WindowPlacement placement{static_cast<int>(normal.left), static_cast<int>(normal.top),
                                    static_cast<int>(normal.right - normal.left),
                                    static_cast<int>(normal.bottom - normal.top), place.showCmd == SW_SHOWMAXIMIZED};
    if (!session_.saveOnClose(modPage.noTagsBox.checked(), manualPage->loadOnStartBox.checked(), state().SelectedMods,
                              placement))
        showBusy();
}

} // namespace vk2l::win
