#include "app/mod_launcher_page.h"

#include "app/form_layout.h"
#include "app/list_drops.h"
#include "app/losing_row_delegate.h"
#include "app/text_conversion.h"
#include "mods/preview_geometry.h"
#include "views/activity_panel.h"
#include "views/mod_filter.h"
#include "views/mod_page_buttons.h"

#include <QAction>
#include <QCheckBox>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

namespace vk2l {

namespace {

// The share of the window's growth each part takes: the list half the width and all the height,
// the preview and the readme the other half of the width and half the height each; the row of
// buttons keeps its distance from the bottom.
constexpr Follow listFollows{0, 0, 0.5, 1};
constexpr Follow filterFollows{0, 1, 0.5, 1};
constexpr Follow besideFilterFollows{0.5, 1, 0.5, 1};
constexpr Follow previewFollows{0.5, 0, 1, 0.5};
constexpr Follow previewMiddleFollows{0.75, 0.25, 0.75, 0.25};
constexpr Follow readmeFollows{0.5, 0.5, 1, 1};
constexpr Follow logFollows{0, 1, 0.5, 1};

// The list's column with the log shown, and how far its parts move down when it is folded away:
// the log's height and the gap above it.
constexpr QRect listPlace{8, 8, 425, 239};
constexpr QRect filterPlace{8, 252, 123, 21};
constexpr QRect addModPlace{135, 251, 70, 23};
constexpr QRect filesPlace{209, 251, 64, 23};
// The count gets the room ", k shown" needs while a filter is on; the filter keeps its hint's.
constexpr QRect countPlace{280, 254, 153, 17};
constexpr QRect logShownPlace{8, 278, 160, 19};
constexpr QRect logPlace{8, 299, 425, 78};
constexpr int logFold = 80;

QPushButton* button(QWidget* page, const char* name, const char* caption, QRect form, Follow follow, bool enabled)
{
    auto* pushButton = place<QPushButton>(page, name, caption, form.left(), form.top(), form.width(), form.height(), follow);
    pushButton->setEnabled(enabled);
    // Enter presses the focused button, as Space does (Qt leaves Enter to dialogs otherwise).
    pushButton->setAutoDefault(true);
    return pushButton;
}

QPushButton* button(QWidget* page, const char* name, const char* caption, int left, int width, bool enabled)
{
    return button(page, name, caption, QRect(left, 384, width, 25), followsBottom, enabled);
}

} // namespace

ModLauncherPage::ModLauncherPage(QWidget* parent) : QWidget(parent)
{
    setObjectName("TabSheet1");

    // The form's list ran down to the buttons; its last rows now hold the filter and the count,
    // and the activity log.
    modList = place<QListWidget>(this, "CheckListBox1", listPlace.left(), listPlace.top(), listPlace.width(),
                                 listPlace.height(), listFollows);
    modList->setUniformItemSizes(true);
    modList->setItemDelegate(new LosingRowDelegate(modList));
    modList->setContextMenuPolicy(Qt::CustomContextMenu);
    modList->installEventFilter(this);
    // Rows are dragged within the list; the drops, rows and archives alike, are handled here.
    modList->setDragEnabled(true);
    modList->setDragDropMode(QAbstractItemView::InternalMove);
    modList->setDropIndicatorShown(true);
    modList->viewport()->setAcceptDrops(true);
    modList->viewport()->installEventFilter(this);

    filterEdit = place<QLineEdit>(this, "ModFilter", filterPlace.left(), filterPlace.top(), filterPlace.width(),
                                  filterPlace.height(), filterFollows);
    filterEdit->setPlaceholderText(texts::modFilterPlaceholder);
    filterEdit->setClearButtonEnabled(true);
    filterEdit->installEventFilter(this);
    addModButton = button(this, "AddMod", texts::addModCaption, addModPlace, besideFilterFollows, true);
    filesButton = button(this, "ShowFiles", texts::filesCaption, filesPlace, besideFilterFollows, true);
    tickedCountLabel = place<QLabel>(this, "TickedCount", countPlace.left(), countPlace.top(), countPlace.width(),
                                     countPlace.height(), besideFilterFollows);
    tickedCountLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    screenshotView = place<QLabel>(this, "Image1", 440, 8, 329, 247, previewFollows);
    screenshotView->setAlignment(Qt::AlignCenter);
    screenshotView->installEventFilter(this);

    noScreenshotLabel = place<QLabel>(this, "Label1", texts::noScreenshot, 552, 128, 133, 15, previewMiddleFollows);
    noScreenshotLabel->hide();

    readmePanel = place<QPlainTextEdit>(this, "Memo1", 440, 264, 329, 145, readmeFollows);
    readmePanel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    readmePanel->setPlainText(texts::welcome);
    // The player reads it: no typing into it, and Tab goes on to the next control. The keys still
    // scroll it and select its text for copying.
    readmePanel->setReadOnly(true);
    readmePanel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    readmePanel->setTabChangesFocus(true);

    logShownBox = place<QCheckBox>(this, "ActivityLogShown", texts::activityLogCaption, logShownPlace.left(),
                                   logShownPlace.top(), logShownPlace.width(), logShownPlace.height(), followsBottom);
    logShownBox->setChecked(true);
    logPanel = place<QPlainTextEdit>(this, "ActivityLog", logPlace.left(), logPlace.top(), logPlace.width(),
                                     logPlace.height(), logFollows);
    logPanel->setReadOnly(true);
    logPanel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    logPanel->setTabChangesFocus(true);
    logPanel->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    connect(logShownBox, &QCheckBox::toggled, this, &ModLauncherPage::showLog);

    // The captions are the form's; the letter after "&" is the one Alt presses.
    launchButton = button(this, "Button1", texts::launchCaption, 8, 57, false);
    noTagsBox = place<QCheckBox>(this, "CheckBox1", texts::noTagsCaption, 72, 388, 89, 17, followsBottom);
    setModDirButton = button(this, "Button3", texts::setModDirCaption, 168, 75, true);
    setGameDirButton = button(this, "Button4", texts::setGameDirCaption, 248, 75, true);
    backupButton = button(this, "Button5", texts::backupCaption, 328, 49, false);
    restoreButton = button(this, "Button2", texts::restoreCaption, 384, 51, false);

    // "Backup" stands out in red: the first thing a new player must press.
    QPalette red = backupButton->palette();
    red.setColor(QPalette::ButtonText, Qt::red);
    red.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(255, 0, 0, 110));
    backupButton->setPalette(red);

    // As the eye reads the page: the list and its filter, the buttons from left to right, the
    // list's own buttons, the readme; the window puts the pages' tabs after them.
    QWidget* order[] = {modList,         filterEdit,       launchButton, noTagsBox,    setModDirButton,
                        setGameDirButton, backupButton,    restoreButton, addModButton, filesButton,
                        readmePanel,     logShownBox,      logPanel};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    listMenu = new QMenu(modList);
    listMenu->setObjectName("PopupMenu1");
    refreshAction = listMenu->addAction(texts::refreshItem);
    unselectAllAction = listMenu->addAction(texts::unselectAllItem);
    menuSeparator = listMenu->addSeparator();
    saveListAction = listMenu->addAction(texts::saveListItem);
    loadListAction = listMenu->addAction(texts::loadListItem);
    recentListsMenu = listMenu->addMenu(texts::recentListsItem);
    recentListsMenu->setObjectName("RecentLists");
    recentListsMenu->menuAction()->setObjectName("RecentListsItem");
    listMenu->addSeparator()->setObjectName("N2");
    openFolderAction = listMenu->addAction(texts::openFolderItem);
    removeModAction = listMenu->addAction(texts::removeModItem);
    removeModAction->setObjectName("RemoveMod");
    listMenu->addSeparator()->setObjectName("N3");
    rebuildAndLaunchAction = listMenu->addAction(texts::rebuildAndLaunchItem);
    rebuildAndLaunchAction->setObjectName("RebuildAndLaunch");
    // The key works where the list has the focus, as the menu's entry says.
    removeModAction->setShortcut(QKeySequence::Delete);
    removeModAction->setShortcutContext(Qt::WidgetShortcut);
    modList->addAction(removeModAction);
    refreshAction->setObjectName("Refresh1");
    unselectAllAction->setObjectName("Unselectall1");
    menuSeparator->setObjectName("N1");
    saveListAction->setObjectName("Savelist1");
    loadListAction->setObjectName("Loadlist1");
    openFolderAction->setObjectName("OpenFolder");
    connect(modList, &QWidget::customContextMenuRequested, this, &ModLauncherPage::openListMenu);
    // Busy work disables the whole menu; otherwise a folder opens only for a mod. A double click
    // asks afresh, whatever the menu last showed.
    const auto openFolderWhenAMod = [this] {
        const ListMenuItems items = listMenuItems(!refreshAction->isEnabled(), modList->currentItem() != nullptr);
        openFolderAction->setEnabled(items.openFolder);
        removeModAction->setEnabled(items.removeMod);
    };
    connect(listMenu, &QMenu::aboutToShow, this, openFolderWhenAMod);
    connect(modList, &QListWidget::itemDoubleClicked, this, [this, openFolderWhenAMod] {
        openFolderWhenAMod();
        openFolderAction->trigger();
    });

    auto* findShortcut = new QShortcut(QKeySequence::Find, this);
    findShortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(findShortcut, &QShortcut::activated, this, [this] {
        filterEdit->setFocus(Qt::ShortcutFocusReason);
        filterEdit->selectAll();
    });

    // The filter hides rows; it never unticks them, so whatever reads the ticks sees every mod.
    connect(filterEdit, &QLineEdit::textChanged, this, [this] { filterRows(0, modList->count() - 1); });
    QAbstractItemModel* rows = modList->model();
    connect(rows, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        filterRows(first, last);
        countTicks();
    });
    connect(rows, &QAbstractItemModel::rowsRemoved, this, &ModLauncherPage::countTicks);
    connect(rows, &QAbstractItemModel::modelReset, this, &ModLauncherPage::countTicks);
    connect(rows, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                if (roles.isEmpty() || roles.contains(Qt::CheckStateRole))
                    countTicks();
            });
    countTicks();
}

ModLauncherPage::~ModLauncherPage()
{
    // The list empties itself after this page is gone: its rows no longer have a count to change.
    disconnect(modList->model(), nullptr, this, nullptr);
}

namespace {

int rowOrNone(const std::optional<std::size_t>& row) { return row ? static_cast<int>(*row) : -1; }

} // namespace

void ModLauncherPage::filterRows(int first, int last)
{
    const std::string wanted = fromQt(filterEdit->text());
    for (int row = first; row <= last; ++row)
        modList->setRowHidden(row, !modFilterPasses(fromQt(modList->item(row)->text()), wanted));
    countTicks();
    // Space must never tick a mod the player cannot see: the current mod stays among those shown.
    const int current = modList->currentRow();
    if (const std::optional<std::size_t> now = currentRowAfterFilter(
            shownRows(), current < 0 ? std::nullopt : std::optional<std::size_t>(current));
        rowOrNone(now) != current)
        modList->setCurrentRow(rowOrNone(now));
}

void ModLauncherPage::refilter() { filterRows(0, modList->count() - 1); }

std::vector<bool> ModLauncherPage::shownRows() const
{
    std::vector<bool> shown;
    shown.reserve(static_cast<std::size_t>(modList->count()));
    for (int row = 0; row < modList->count(); ++row)
        shown.push_back(!modList->isRowHidden(row));
    return shown;
}

void ModLauncherPage::countTicks()
{
    std::vector<bool> ticks;
    ticks.reserve(static_cast<std::size_t>(modList->count()));
    for (int row = 0; row < modList->count(); ++row)
        ticks.push_back(modList->item(row)->checkState() == Qt::Checked);
    tickedCountLabel->setText(toQt(tickedCountText(ticks, fromQt(filterEdit->text()), shownRows())));
}

void ModLauncherPage::openListMenu(const QPoint& at) { listMenu->popup(modList->viewport()->mapToGlobal(at)); }

void ModLauncherPage::openListMenuAtCurrentMod()
{
    QListWidgetItem* current = modList->currentItem();
    const QRect row = current != nullptr && !current->isHidden() ? modList->visualItemRect(current) : QRect();
    openListMenu(row.isValid() ? row.bottomLeft() : QPoint(0, 0));
}

bool ModLauncherPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == modList && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool menuKey = key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier;
        const bool shiftF10 = key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier;
        if (menuKey || shiftF10) {
            openListMenuAtCurrentMod();
            return true;
        }
        // Alt+Up and Alt+Down: past the next mod shown, so a filtered list moves as it looks.
        const bool up = key->key() == Qt::Key_Up;
        if ((up || key->key() == Qt::Key_Down)
            && (key->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier)) == Qt::AltModifier) {
            const int row = modList->currentRow();
            if (const auto request = keyboardMove(shownRows(), row < 0 ? std::nullopt : std::optional<std::size_t>(row), up))
                emit modMoveRequested(static_cast<int>(request->row), request->move, static_cast<int>(request->other));
            return true;
        }
        // The list's own Home and End go to the first and last row, shown or not.
        if ((key->key() == Qt::Key_Home || key->key() == Qt::Key_End)
            && (key->modifiers() & ~(Qt::ControlModifier | Qt::KeypadModifier)) == Qt::NoModifier) {
            const bool home = key->key() == Qt::Key_Home;
            const std::vector<bool> shown = shownRows();
            if (const auto row = home ? firstShownRow(shown) : lastShownRow(shown))
                modList->setCurrentRow(static_cast<int>(*row));
            return true;
        }
    }
    // Escape in a filter that holds text clears it; in an empty one it means what it means elsewhere.
    if (watched == filterEdit && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier
            && escapeClearsFilter(fromQt(filterEdit->text()))) {
            key->accept(); // an Escape shortcut elsewhere does not take it first
            if (event->type() == QEvent::KeyPress)
                filterEdit->clear();
            return true;
        }
    }
    if (watched == modList->viewport() && dragEvent(event))
        return true;
    if (watched == screenshotView && event->type() == QEvent::Resize && !picture_.isNull())
        drawPreview();
    return QWidget::eventFilter(watched, event);
}

bool ModLauncherPage::dragEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!draggedArchives(drag->mimeData()).empty()) {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
            return true;
        }
        if (draggedRow(drag->mimeData())) {
            // Taken, or its drop would never come; the list then draws where the row would go.
            drag->accept();
            return false;
        }
        drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const std::vector<std::filesystem::path> archives = draggedArchives(drop->mimeData());
        const std::optional<int> row = draggedRow(drop->mimeData());
        const std::optional<DropPlace> target = row ? dropPlace(*modList, *row, drop->position().toPoint()) : std::nullopt;
        if (!archives.empty()) {
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            emit archivesDropped(archives);
        } else if (row && *row < modList->count() && firstShownRow(shownRows())) {
            // The list never moves the row itself: the window moves the mod and shows the list
            // again; a drag that ended in MoveAction would have the view remove the row as well.
            drop->setDropAction(Qt::IgnoreAction);
            drop->accept();
            if (target)
                emit modMoveRequested(*row, target->move, target->other);
        } else {
            drop->ignore();
        }
        return true;
    }
    default:
        return false;
    }
}

void ModLauncherPage::markLosingMods(const std::vector<ModRow>& rows)
{
    for (int row = 0; row < modList->count(); ++row) {
        QListWidgetItem& item = *modList->item(row);
        const auto index = static_cast<std::size_t>(row);
        const bool loses = index < rows.size() && rows[index].losing;
        if (item.font().italic() == loses)
            continue;
        QFont font = item.font();
        font.setItalic(loses);
        item.setFont(font);
        item.setData(LosingRowDelegate::losingRole, loses);
        item.setToolTip(index < rows.size() ? toQt(rows[index].toolTip) : QString());
    }
}

void ModLauncherPage::showLog(bool shown)
{
    if (logShownBox->isChecked() != shown)
        logShownBox->setChecked(shown); // comes back here through toggled
    const int fold = shown ? 0 : logFold;
    FormLayout& layout = formLayoutOf(this);
    layout.moveTo(modList, listPlace.adjusted(0, 0, 0, fold));
    for (const auto& [control, form] : {std::pair<QWidget*, QRect>{filterEdit, filterPlace}, {addModButton, addModPlace},
                                       {filesButton, filesPlace}, {tickedCountLabel, countPlace},
                                       {logShownBox, logShownPlace}})
        layout.moveTo(control, form.translated(0, fold));
    logPanel->setVisible(shown);
}

void ModLauncherPage::appendToLog(const QString& line)
{
    logPanel->appendPlainText(line);
    logPanel->ensureCursorVisible();
}

void ModLauncherPage::showPreview(const QImage& picture)
{
    if (picture.isNull() || picture.height() <= 0) {
        showNoScreenshot();
        return;
    }
    picture_ = picture;
    drawPreview();
    screenshotView->show();
    noScreenshotLabel->hide();
}

void ModLauncherPage::showNoScreenshot()
{
    picture_ = QImage(); // the box keeps nothing it does not show
    screenshotView->hide();
    noScreenshotLabel->show();
}

void ModLauncherPage::drawPreview()
{
    const QSize box = screenshotView->size();
    const qreal ratio = devicePixelRatioF();
    if (canvas_.size() != box * ratio)
        canvas_ = QPixmap(box * ratio);
    canvas_.setDevicePixelRatio(ratio);
    canvas_.fill(palette().color(QPalette::Button));
    if (const auto rect = previewRect(picture_.width(), picture_.height(), box.width(), box.height())) {
        QPainter painter(&canvas_);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1)), picture_);
    }
    screenshotView->setPixmap(canvas_);
}

} // namespace vk2l
