#include "app/mod_launcher_page.h"

#include "app/form_layout.h"

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vk2l {

namespace {

QPushButton* button(QWidget* page, const char* name, const char* caption, int left, int width, bool enabled)
{
    auto* pushButton = place<QPushButton>(page, name, caption, left, 384, width, 25);
    pushButton->setEnabled(enabled);
    return pushButton;
}

} // namespace

ModLauncherPage::ModLauncherPage(QWidget* parent) : QWidget(parent)
{
    setObjectName("TabSheet1");

    modList = place<QListWidget>(this, "CheckListBox1", 8, 8, 425, 369);
    modList->setUniformItemSizes(true);
    modList->setContextMenuPolicy(Qt::CustomContextMenu);

    screenshotView = place<QLabel>(this, "Image1", 440, 8, 329, 247);
    screenshotView->setAlignment(Qt::AlignCenter);

    noScreenshotLabel = place<QLabel>(this, "Label1", "No screenshot available", 552, 128, 133, 15);
    noScreenshotLabel->hide();

    readmePanel = place<QPlainTextEdit>(this, "Memo1", 440, 264, 329, 145);
    readmePanel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    readmePanel->setPlainText("Welcome to the Velkaranth 2 MOD Launcher.");

    launchButton = button(this, "Button1", "Launch!", 8, 57, false);
    noTagsBox = place<QCheckBox>(this, "CheckBox1", "No VK2L tags", 72, 388, 89, 17);
    setModDirButton = button(this, "Button3", "Set MOD dir", 168, 75, true);
    setGameDirButton = button(this, "Button4", "Set VK2 dir", 248, 75, true);
    backupButton = button(this, "Button5", "Backup", 328, 49, false);
    restoreButton = button(this, "Button2", "Restore", 384, 51, false);

    // "Backup" stands out in red: the first thing a new player must press.
    QPalette red = backupButton->palette();
    red.setColor(QPalette::ButtonText, Qt::red);
    red.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(255, 0, 0, 110));
    backupButton->setPalette(red);

    setTabOrder(modList, readmePanel);
    setTabOrder(readmePanel, restoreButton);
    setTabOrder(restoreButton, backupButton);
    setTabOrder(backupButton, setGameDirButton);
    setTabOrder(setGameDirButton, setModDirButton);
    setTabOrder(setModDirButton, noTagsBox);
    setTabOrder(noTagsBox, launchButton);

    listMenu = new QMenu(modList);
    listMenu->setObjectName("PopupMenu1");
    refreshAction = listMenu->addAction("Refresh list");
    unselectAllAction = listMenu->addAction("Unselect all");
    menuSeparator = listMenu->addSeparator();
    saveListAction = listMenu->addAction("Save list...");
    loadListAction = listMenu->addAction("Load list...");
    refreshAction->setObjectName("Refresh1");
    unselectAllAction->setObjectName("Unselectall1");
    menuSeparator->setObjectName("N1");
    saveListAction->setObjectName("Savelist1");
    loadListAction->setObjectName("Loadlist1");
    connect(modList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { listMenu->popup(modList->viewport()->mapToGlobal(at)); });
}

void ModLauncherPage::showScreenshot(const QImage& picture, const PreviewRect& rect)
{
    if (canvas_.isNull())
        canvas_ = QPixmap(previewWidth, previewHeight);
    canvas_.fill(palette().color(QPalette::Button));
    {
        QPainter painter(&canvas_);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)), picture);
    }
    screenshotView->setPixmap(canvas_);
    screenshotView->show();
    noScreenshotLabel->hide();
}

void ModLauncherPage::showNoScreenshot()
{
    screenshotView->hide();
    noScreenshotLabel->show();
}

} // namespace vk2l
