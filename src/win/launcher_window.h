#pragma once

#include "platform/seams/player.h"
#include "session/launcher_session.h"
#include "session/texts.h"
#include "win/mod_launcher_page.h"
#include "win/pane.h"
#include "win/tab_control.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vk2l::win {

class ManualPage;

// The launcher's main window on Windows: the tabs, the three pages, the session, and the
// handlers of the player's actions. Handlers stay short: they read their controls, call the
// session and show what comes back. An error that ends a handler is shown in an error box and the
// window goes on.
class LauncherWindow : public Pane {
public:
    static constexpr const char* formCaption = "Velkaranth 2 MOD Launcher by the VK2L team";
    static constexpr const char* versionText = "v1.12 build 050406-1830 ";
    // The control IDs of the tabs and the pages.
    enum Id : int { PageControl1 = 900, TabSheet1, TabSheet2, TabSheet3 };

    LauncherWindow(Player& player, const std::filesystem::path& executablePath);
    ~LauncherWindow() override;

    // Runs the start-up sequence (its boxes, the scan), then shows the window.
    void startUp(int show = SW_SHOWNORMAL);
    LauncherSession& session() { return session_; }
    LauncherState& state() { return session_.state; }
    const LauncherState& state() const { return session_.state; }

    TabControl pages;
    ModLauncherPage modPage;
    std::unique_ptr<ManualPage> manualPage;
    Pane* configurationPage = nullptr;

    // What the list's rows show now, mod by mod in the list's order.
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
    void installArchives(const std::vector<std::filesystem::path>& archives);
    void moveMod(std::size_t mod, bool before, std::size_t other);

protected:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void guarded(const std::function<void()>& handler) noexcept;
    void connectHandlers();
    void runStartUp();
    void runClose();
    void layOut();
    void showPage(int index);
    void readLauncherSettings();
    void showStoredChoices();
    void showGameState(const GameReport& report);
    void showMessage(const Message& message);
    void showBusy();
    void addToMemo(const std::string& line);
    bool scanMods();
    bool refreshList();
    void showRows();
    void countTicks();
    void applySelection();
    void collectSelection();
    bool chooseGameFolder();
    void actOnGame(GameOutcome (LauncherSession::*action)(), GameAction wording, bool launchable);
    std::vector<std::string> modNames() const { return session_.modNames(); }
    std::vector<bool> losingMods() const;

    class BusyScope {
    public:
        explicit BusyScope(LauncherWindow& window) : window_(window) { ++window_.busy_; }
        ~BusyScope() { --window_.busy_; }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        LauncherWindow& window_;
    };
    bool busy() const { return busy_ > 0; }

    Player& player_;
    LauncherSession session_;
    GameReport startUpReport_;
    std::vector<bool> ticks_;
    std::vector<bool> losing_;
    std::vector<std::string> scanNotes_;
    int busy_ = 0;
    std::filesystem::path gameFolderStart_;
    std::filesystem::path modFolderStart_;
};

// The main window's message loop: the dialog manager does Tab, mnemonics, Enter and Escape, and
// Ctrl+F goes to the filter.
int runMessageLoop(LauncherWindow& window);

} // namespace vk2l::win
