#pragma once

#include "platform/seams/player.h"
#include "session/launcher_session.h"
#include "session/texts.h"
#include "views/activity_panel.h"
#include "views/busy.h"
#include "views/game_actions.h"
#include "views/install_actions.h"
#include "views/memo.h"
#include "views/mod_rows.h"
#include "views/start_up.h"
#include "views/window_texts.h"
#include "win/configuration_page.h"
#include "win/files_view.h"
#include "win/manual_page.h"
#include "win/mod_launcher_page.h"
#include "win/pane.h"
#include "win/tab_control.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vk2l::win {

// The launcher's main window on Windows: the tabs, the three pages, the session, and the
// handlers of the player's actions. Handlers stay short: they read their controls, call the
// session and show what comes back. An error that ends a handler is shown in an error box and the
// window goes on.
class LauncherWindow : public Pane {
public:
    // The control IDs of the tabs and the pages.
    enum Id : int { PageControl1 = 900, TabSheet1, TabSheet2, TabSheet3 };

    LauncherWindow(Player& player, const std::filesystem::path& executablePath);
    ~LauncherWindow() override;

    // Shows the window, then runs the start-up sequence (its boxes, the scan) over it.
    void startUp(int show = SW_SHOWNORMAL);
    LauncherSession& session() { return session_; }
    LauncherState& state() { return session_.state; }
    const LauncherState& state() const { return session_.state; }

    TabControl pages;
    ModLauncherPage modPage;
    std::unique_ptr<ConfigurationPage> configurationPage;
    std::unique_ptr<ManualPage> manualPage;
    FolderDialog gameFolderDialog{texts::gameFolderTitle, {}};
    FolderDialog modFolderDialog{texts::modFolderTitle, {}};

    // For tests: runs once the Files view is on the screen; empty in the program.
    std::function<void(FilesView& view)> filesShown;

    // Every mod's tick, in the list's order, shown by the filter or not.
    const std::vector<bool>& ticks() const { return ticks_; }
    // "Load list..." with the file chosen (a later start hands it over): false while busy.
    bool openListFile(const std::filesystem::path& file);

    // The handlers, as the controls reach them.
    void onLaunchClicked(bool rebuild);
    void onBackupClicked();
    void onRestoreClicked();
    void onSetGameDirClicked();
    void onSetModDirClicked();
    void onNoTagsClicked();
    void onModTicked(std::size_t mod, bool ticked);
    void onModSelected(std::size_t mod);
    void onFilterChanged();
    void onMenuCommand(int command);
    void onAddModClicked();
    void onFilesClicked();
    void installArchives(const std::vector<std::filesystem::path>& archives);
    void moveMod(std::size_t row, ModMove move, std::size_t other);
    void onReloadSettings();
    void onSaveSettings();

protected:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void guarded(const std::function<void()>& handler) noexcept;
    void connectHandlers();
    void runStartUp();
    void runClose();
    void layOut();
    void showPage(int index);
    void showButtons(const ModPageButtons& buttons);
    void showAction(const ActionView& view);
    // A line of what an action did: into the session's log, its file and the log panel.
    void addToLog(const std::string& line);
    bool scanMods();
    bool refreshList();
    void showRows();
    void applySelection();
    std::vector<bool> shownMods() const;
    std::optional<std::size_t> currentMod() const;
    void showCurrentMod(std::size_t mod);
    bool busy() const { return busy_.busy(); }
    // The configuration page's values shown as the ones last loaded or saved.
    void showValues(const GameSettingsValues& values);
    // The page's unsaved changes asked about (Save, Discard, Cancel): false keeps the page.
    bool mayLeaveSettings();

    Player& player_;
    LauncherSession session_;
    ModPageButtons buttons_;
    BusyCount busy_;
    AddModFolder addModFolder_;
    Memo memo_;
    ActivityPanel activity_;
    std::vector<bool> ticks_;
    std::vector<ModRow> rows_;
    HWND lastFocus_ = nullptr;
    GameSettingsValues savedSettings_{}; // what the configuration page last loaded or saved
    // The files "Recent lists" offered when the menu opened last, by entry.
    std::vector<std::filesystem::path> recentOffered_;
    void openListMenu(POINT at);
    void showCount();
};

// The main window's keys before a message is dispatched: Ctrl+F to the filter, Ctrl+Tab to the
// next page, Enter on a focused button, then the dialog manager (Tab, mnemonics, arrows). True
// when the message was taken.
bool preTranslate(LauncherWindow& window, MSG& message);
// The main window's message loop around it.
int runMessageLoop(LauncherWindow& window);

} // namespace vk2l::win
