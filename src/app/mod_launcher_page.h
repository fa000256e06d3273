#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "mods/mod_order.h"
#include "views/mod_rows.h"
#include "views/window_texts.h"

#include <filesystem>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace vk2l {

// The first page, "MOD Launcher": the mod list with its filter, its count of ticks and its
// pop-up menu, the preview, and the buttons that set the folders, back up, restore and launch.
// Each control of the form keeps its form name as objectName ("CheckListBox1", "Button5"); the
// window connects them to its handlers.
//
// The list, the preview and the readme grow with the window. Everything can be done by keyboard:
// Tab runs list, filter, buttons, readme, the pages' tabs; Space ticks the current mod; Enter and
// Space press the focused button, Alt and the underlined letter any button; the Menu key and
// Shift+F10 open the list's menu at the current mod; Ctrl+F goes to the filter, and Escape there
// clears it; Alt+Up and Alt+Down move the current mod past the mod shown above or below it.
//
// Rows are dragged within the list to reorder it, and downloaded archives dropped on it to
// install them: the page only says what was asked (the signals below), the window does it and
// shows the list again.
class ModLauncherPage : public QWidget {
    Q_OBJECT
public:
    explicit ModLauncherPage(QWidget* parent = nullptr);
    ~ModLauncherPage() override;

    QListWidget* modList;
    QLineEdit* filterEdit;      // shows only the mods whose names hold its text
    QLabel* tickedCountLabel;   // "n of m ticked", over every mod, shown or not; ", k shown" while filtered
    QLabel* screenshotView;
    QLabel* noScreenshotLabel;
    QPlainTextEdit* readmePanel;
    // The activity log below the list: what the window's actions did this session, the newest
    // last; the box above it folds it away (Alt+G), giving its room to the list.
    QCheckBox* logShownBox; // "Activity lo&g"
    QPlainTextEdit* logPanel;
    void showLog(bool shown);
    // A line added at the end of the log, scrolled into view.
    void appendToLog(const QString& line);
    QPushButton* launchButton; // "Launch!"
    QCheckBox* noTagsBox; // "No VK2L tags"
    QPushButton* setModDirButton; // "Set MOD dir"
    QPushButton* setGameDirButton; // "Set VK2 dir"
    QPushButton* backupButton; // "Backup"
    QPushButton* restoreButton; // "Restore"
    QPushButton* addModButton; // "Add mod...": installs downloaded archives
    QPushButton* filesButton; // "Files...": which ticked mod wins each file

    // The preview of the selected mod: its screenshot at the box's full height, centred, on the
    // button face; or, for a picture that is missing, cannot be decoded or has no height, the
    // "No screenshot available" label in its place. A box that grows draws it again at its size.
    void showPreview(const QImage& picture);
    void showNoScreenshot();

    QMenu* listMenu;
    QAction* refreshAction;
    QAction* unselectAllAction;
    QAction* menuSeparator;
    QAction* saveListAction;
    QAction* loadListAction;
    QAction* openFolderAction; // "Open folder" of the current mod; a double click on a mod too
    QAction* removeModAction;  // "Remove mod": the current mod's folder to the trash; the Delete key
    QMenu* recentListsMenu;    // "Recent lists": the list files saved or loaded last, after "Load list..."
    QAction* rebuildAndLaunchAction; // "Rebuild and launch": what Shift+Launch! does, last

    // Opens the list's menu at a point of the list's viewport, or at the current mod.
    void openListMenu(const QPoint& at);
    void openListMenuAtCurrentMod();

    // Shows the rows the filter lets through, after the window has changed the rows' names.
    void refilter();
    // Marks the rows whose mods lose every file they supply to later mods (grey, italic, and the
    // row's tool tip that says why); the others unmarked.
    void markLosingMods(const std::vector<ModRow>& rows);
    static constexpr const char* losingModTip = texts::losingModTip;

signals:
    void archivesDropped(const std::vector<std::filesystem::path>& archives);
    // The mod at row to go before or after the mod at row other (Alt+Up, Alt+Down, a dragged row).
    void modMoveRequested(int row, vk2l::ModMove move, int other);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void filterRows(int first, int last);
    // Which rows the filter shows now.
    std::vector<bool> shownRows() const;
    bool dragEvent(QEvent* event);
    void countTicks();
    void drawPreview();

    QImage picture_;   // the screenshot shown, kept to draw it again when the box changes size
    QPixmap canvas_;   // what screenshotView shows
};

} // namespace vk2l
