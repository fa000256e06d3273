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

    CheckListBox1 = place<QListWidget>(this, "CheckListBox1", 8, 8, 425, 369);
    CheckListBox1->setUniformItemSizes(true);
    CheckListBox1->setContextMenuPolicy(Qt::CustomContextMenu);

    Image1 = place<QLabel>(this, "Image1", 440, 8, 329, 247);
    Image1->setAlignment(Qt::AlignCenter);

    Label1 = place<QLabel>(this, "Label1", "No screenshot available", 552, 128, 133, 15);
    Label1->hide();

    Memo1 = place<QPlainTextEdit>(this, "Memo1", 440, 264, 329, 145);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setPlainText("Welcome to the Velkaranth 2 MOD Launcher.");

    Button1 = button(this, "Button1", "Launch!", 8, 57, false);
    CheckBox1 = place<QCheckBox>(this, "CheckBox1", "No VK2L tags", 72, 388, 89, 17);
    Button3 = button(this, "Button3", "Set MOD dir", 168, 75, true);
    Button4 = button(this, "Button4", "Set VK2 dir", 248, 75, true);
    Button5 = button(this, "Button5", "Backup", 328, 49, false);
    Button2 = button(this, "Button2", "Restore", 384, 51, false);

    // "Backup" stands out in red: the first thing a new player must press.
    QPalette red = Button5->palette();
    red.setColor(QPalette::ButtonText, Qt::red);
    red.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(255, 0, 0, 110));
    Button5->setPalette(red);

    setTabOrder(CheckListBox1, Memo1);
    setTabOrder(Memo1, Button2);
    setTabOrder(Button2, Button5);
    setTabOrder(Button5, Button4);
    setTabOrder(Button4, Button3);
    setTabOrder(Button3, CheckBox1);
    setTabOrder(CheckBox1, Button1);

    PopupMenu1 = new QMenu(CheckListBox1);
    PopupMenu1->setObjectName("PopupMenu1");
    Refresh1 = PopupMenu1->addAction("Refresh list");
    Unselectall1 = PopupMenu1->addAction("Unselect all");
    N1 = PopupMenu1->addSeparator();
    Savelist1 = PopupMenu1->addAction("Save list...");
    Loadlist1 = PopupMenu1->addAction("Load list...");
    Refresh1->setObjectName("Refresh1");
    Unselectall1->setObjectName("Unselectall1");
    N1->setObjectName("N1");
    Savelist1->setObjectName("Savelist1");
    Loadlist1->setObjectName("Loadlist1");
    connect(CheckListBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(CheckListBox1->viewport()->mapToGlobal(at)); });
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
    Image1->setPixmap(canvas_);
    Image1->show();
    Label1->hide();
}

void ModLauncherPage::showNoScreenshot()
{
    Image1->hide();
    Label1->show();
}

} // namespace vk2l
