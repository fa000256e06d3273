#pragma once

#include "mods/preview_geometry.h"

#include <QPixmap>
#include <QWidget>

class QAction;
class QImage;
class QCheckBox;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace vk2l {

// The first page, "MOD Launcher": the mod list with its pop-up menu, the preview, and the buttons
// that set the folders, back up, restore and launch. Each control's objectName is its
// name in the form ("CheckListBox1", "Button5"); the window connects them to its handlers.
class ModLauncherPage : public QWidget {
    Q_OBJECT
public:
    explicit ModLauncherPage(QWidget* parent = nullptr);

    QListWidget* modList;
    QLabel* screenshotView;
    QLabel* noScreenshotLabel;
    QPlainTextEdit* readmePanel;
    QPushButton* launchButton; // "Launch!"
    QCheckBox* noTagsBox; // "No VK2L tags"
    QPushButton* setModDirButton; // "Set MOD dir"
    QPushButton* setGameDirButton; // "Set VK2 dir"
    QPushButton* backupButton; // "Backup"
    QPushButton* restoreButton; // "Restore"

    // The preview of the selected mod: its screenshot drawn into rect of a canvas cleared to the
    // button face, or the "No screenshot available" label in its place.
    void showScreenshot(const QImage& picture, const PreviewRect& rect);
    void showNoScreenshot();

    QMenu* listMenu;
    QAction* refreshAction;
    QAction* unselectAllAction;
    QAction* menuSeparator;
    QAction* saveListAction;
    QAction* loadListAction;

private:
    QPixmap canvas_; // what screenshotView shows, drawn anew for every preview
};

// The height of one row of the mod list.
inline constexpr int modListItemHeight = 15;

} // namespace vk2l
