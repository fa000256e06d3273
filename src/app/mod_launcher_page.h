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
// that set the folders, back up, restore and launch. The controls keep the form's names; the
// window connects them to its handlers.
class ModLauncherPage : public QWidget {
    Q_OBJECT
public:
    explicit ModLauncherPage(QWidget* parent = nullptr);

    QListWidget* CheckListBox1;
    QLabel* Image1;
    QLabel* Label1;
    QPlainTextEdit* Memo1;
    QPushButton* Button1; // "Launch!"
    QCheckBox* CheckBox1; // "No VK2L tags"
    QPushButton* Button3; // "Set MOD dir"
    QPushButton* Button4; // "Set VK2 dir"
    QPushButton* Button5; // "Backup"
    QPushButton* Button2; // "Restore"

    // The preview of the selected mod: its screenshot drawn into rect of a canvas cleared to the
    // button face, or the "No screenshot available" label in its place.
    void showScreenshot(const QImage& picture, const PreviewRect& rect);
    void showNoScreenshot();

    QMenu* PopupMenu1;
    QAction* Refresh1;
    QAction* Unselectall1;
    QAction* N1;
    QAction* Savelist1;
    QAction* Loadlist1;

private:
    QPixmap canvas_; // what Image1 shows, drawn anew for every preview
};

// The height of one row of the mod list.
inline constexpr int modListItemHeight = 15;

} // namespace vk2l
