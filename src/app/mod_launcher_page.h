#pragma once

#include <QWidget>

class QAction;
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

    QMenu* PopupMenu1;
    QAction* Refresh1;
    QAction* Unselectall1;
    QAction* N1;
    QAction* Savelist1;
    QAction* Loadlist1;
};

// The height of one row of the mod list.
inline constexpr int modListItemHeight = 15;

} // namespace vk2l
