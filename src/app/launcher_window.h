#pragma once

#include "app/files_dialog.h"
#include "platform/seams/player.h"
#include "session/launcher_session.h"
#include "session/texts.h"
#include "views/activity_panel.h"
#include "views/busy.h"
#include "views/install_actions.h"
#include "views/game_actions.h"
#include "views/memo.h"
#include "views/mod_page_buttons.h"
#include "views/window_texts.h"

#include <QPointer>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QCheckBox;
class QScrollBar;
class QTabWidget;

namespace vk2l {

class ConfigurationPage;
class FocusMark;
class ManualPage;
class ModLauncherPage;

// The launcher's one main window: three pages, the launcher state, and the handlers of the
// player's actions. Handlers stay short: they read their controls, call the session or the views
// layer (src/views, shared with the Win32 window) and draw what comes back. An error that ends a handler is shown in an error box and the window goes on.
class TLauncher : public QWidget {
    Q_OBJECT
public:
    // The caption as the form has it; start-up inserts the version text after the title.
    static constexpr const char* formCaption = texts::formCaption;
    static constexpr const char* versionText = texts::versionText;

    // executablePath: the launcher's own program file, whose folder holds the manual and the
    // language backup.
    TLauncher(Player& player, const std::filesystem::path& executablePath, QWidget* parent = nullptr);
    ~TLauncher() override;

    // Shows the window, then runs the start-up sequence over it; an error ends it there and is shown.
    void startUp();

    LauncherState& state() { return session_.state; }
    LauncherSession& session() { return session_; }

    // "Load list..." with the file already chosen (the launcher opened with a list file, or one
    // handed over by a later start): the same loading and the same messages. False, and nothing
    // done, while a scan or a launch runs.
    bool openListFile(const std::filesystem::path& file);

    QTabWidget* pages;
    ModLauncherPage* modPage;
    ConfigurationPage* configurationPage;
    ManualPage* manualPage;
    FocusMark* focusMark; // the frame around the control that has the focus
    FolderDialog gameFolderDialog{texts::gameFolderTitle, {}};
    FolderDialog modFolderDialog{texts::modFolderTitle, {}};
    AddModFolder addModFolder_;

    // Start-up and close, in the order the launcher has always run them.
    void runStartUp();
    void runClose();

    // The first page.
    void onLaunchClicked(); // "Launch!"
    void onRebuildAndLaunch(); // "Rebuild and launch" from the list's menu: Shift+Launch!
    void onRestoreClicked(); // "Restore"
    void onSetModDirClicked(); // "Set MOD dir"
    void onSetGameDirClicked(); // "Set VK2 dir"
    void onBackupClicked(); // "Backup"
    void onNoTagsClicked(); // "No VK2L tags"
    void onModSelected(); // a mod selected: its readme and screenshot
    void onRefreshList();
    void onRefreshClicked(); // "Refresh list" from the menu: the list read again, and the log says so
    void onUnselectAll();
    void onSaveList();
    void onLoadList();
    // The list's menu about to open: "Rebuild and launch" as "Launch!" is, "Recent lists" filled.
    void onListMenuShown();
    void onOpenModFolder(); // "Open folder": the current mod's folder in the desktop's file manager
    void onRemoveMod(); // "Remove mod" (the Delete key): the current mod's folder to the trash, after a question
    void onAddModClicked(); // "Add mod...": downloaded archives chosen, then installed
    void onFilesClicked(); // "Files...": the Files view of the ticks shown now
    // Installs downloaded archives as mods, one task each (Add mod..., archives dropped on the
    // list); a name in the way asks first. Then the list is read again and the last new mod is
    // the current one, not ticked; the log says what was installed, boxes what was not.
    void installArchives(const std::vector<std::filesystem::path>& archives);
    // Moves the mod at row before or after the mod at row other in the player's order (Alt+Up,
    // Alt+Down, a dragged row), stored at once; the ticks go with their mods, and the list's
    // current row and focus with the moved mod.
    void moveModInList(int row, ModMove move, int other);
    // The Files view while it is open.
    QPointer<FilesDialog> filesDialog;
    // The configuration page.
    void onReloadSettings(); // "Reload"
    void onSaveSettings(); // "Save"
    void onResetTimeFactor(); // "Reset to 1.0"
    void onBrightnessChanged();
    void onLatencyChanged();
    void onTimeFactorChanged();
    // The manual page.
    void onLoadManualClicked();

    // For tests only: runs at the start of each bar's change handler, so that a test can make
    // the handler fail. Empty in the program.
    std::function<void(QScrollBar* bar)> barChangeProbe;

    // Operations that start-up and the handlers share.
    // False when it read nothing: a scan or launch was running, or the player cancelled it.
    bool ScanMods();
    void ApplySelection();
    void ShowManual();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The boundary between Qt and a handler: every slot and every event override runs its
    // handler through it. An error the handler raises is shown in an error box, once, here; no
    // exception ever unwinds into Qt, also when the slot runs inside another handler (a signal
    // emitted by a handler, or events handled while long work runs on its worker thread).
    void guarded(const std::function<void()>& handler) noexcept;
    // Set a tick or a bar's position from code, as the form's controls did: a change runs the
    // control's handler at once as a plain call, so that its error ends the caller as well.
    // (The player's clicks and moves arrive through the controls' signals instead.)
    void setTick(QCheckBox* box, bool ticked, void (TLauncher::*clickHandler)() = nullptr);
    void setPosition(QScrollBar* bar, int position);
    void connectHandlers();
    // "Launch!", with the archive rebuilt even when it is up to date or not.
    void launchGame(bool rebuild);
    // The first page's buttons as the views layer decided them.
    void showButtons(const ModPageButtons& buttons);
    // What an action on the game left: its buttons and the log's new lines.
    void showAction(const ActionView& view);
    void showValues(const GameSettingsValues& values);
    void showMessage(const Message& message);
    void showBusy();
    // A line of what an action did: into the session's log, its file and the log panel.
    void addToLog(const std::string& line);
    // The list read again with the ticks kept; false when nothing was read (busy, cancelled).
    bool refreshList();
    // The rows of the catalogue, unticked, after a scan.
    void fillList();

    // The mod list: each row's tick, and setting them all.
    std::vector<bool> ticks() const;
    void setTicks(const std::vector<bool>& ticks);
    std::vector<std::string> modNames() const;
    // The rows shown again from the catalogue after its order changed: each mod's name and its
    // tick (in the new order); then the filter and the marks of mods that lose every file.
    void showListOrder(const std::vector<bool>& ticks);
    // Marks the ticked mods whose files later ticked mods all replace; run when ticks or the
    // order change, not on every paint.
    void markLosingMods();
    // The current mod's readme in the memo.
    void showMemo();
    // "Set VK2 dir" from a click or from the launch: false when the player cancelled.
    bool chooseGameFolder();
    // While a scan or a launch runs, the window starts no other: the handlers that would start
    // one, change the catalogue or touch the game's files do nothing meanwhile.
    bool busy() const { return busy_.busy(); }
    class BusyScope : public BusyCount::Scope {
    public:
        explicit BusyScope(TLauncher& window) : BusyCount::Scope(window.busy_) {}
    };

    Player& player_;
    LauncherSession session_;
    BusyCount busy_;
    ModPageButtons buttons_;
    bool settingRows_ = false; // the window itself changes the rows: no mark per change
    // The configuration page's values as last loaded or saved: what a close would lose.
    GameSettingsValues savedSettings_{};
    // The configuration page's unsaved changes asked about: false to stay.
    bool mayLeaveSettings();
    // What the readme panel shows, and the last scan's notes under every mod's readme.
    Memo memo_;
    // What the actions of this session did, as the log panel shows it.
    ActivityPanel activity_;
};

} // namespace vk2l
