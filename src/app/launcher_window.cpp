/*
 * Builds the window with its three pages, connects their controls to the handlers and takes the
 * window from start-up to close. Signals reach the handlers through guarded(), so a failure goes
 * to the player instead of into Qt's event loop. Much of the deciding is left to free functions
 * that get session_ and give back values or call back; the code here puts the results into the
 * controls. startUp() is to be called once the window is constructed: it shows the window and then
 * runs the start-up steps.
 */
#include "app/launcher_window.h"

#include "app/configuration_page.h"
#include "app/focus_mark.h"
#include "app/manual_page.h"
#include "app/mod_launcher_page.h"
#include "app/text_conversion.h"
#include "app/window_frame.h"
#include "gamesettings/game_settings.h"
#include "launch/game_files.h"
#include "platform/paths/native_path.h"
#include "views/close_questions.h"
#include "views/configuration_form.h"
#include "views/handler_errors.h"
#include "views/start_up.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>

namespace vk2l {

TLauncher::TLauncher(Player& player, const std::filesystem::path& executablePath, QWidget* parent)
    : QWidget(parent), player_(player), session_(executablePath, "the launcher window", player)
{
    setObjectName("Launcher");
    setWindowTitle(formCaption);

    pages = new QTabWidget(this);
    pages->setObjectName("PageControl1");
    frameWindow(*this, *pages); // first: the pages are laid out at the window's size and font
    // The pages are made without a parent; addTab() hands them to the tab widget, which then owns
    // them.
    modPage = new ModLauncherPage;
    configurationPage = new ConfigurationPage;
    manualPage = new ManualPage;
    pages->addTab(modPage, texts::modPageTab);
    pages->addTab(configurationPage, texts::configurationPageTab);
    pages->addTab(manualPage, texts::manualPageTab);
    // Tab runs through the first page, then to the pages' tabs; the window opens on the list.
    setTabOrder(modPage->logPanel, pages->tabBar());
    modPage->modList->setFocus();

    // Busy work disables the list's whole menu.
    busy_.onChange = [this](bool busy) {
        // The end of the work enables every action again, whatever its state was before, so a
        // state of an action's own has to be set after that.
        for (QAction* action : modPage->listMenu->actions())
            action->setEnabled(!busy);
    };
    // Connected only now, so that nothing done to the controls above runs a handler.
    connectHandlers();
    // The values the controls start with are the first baseline that mayLeaveSettings() hands over
    // beside the current ones.
    savedSettings_ = configurationPage->values();
    focusMark = new FocusMark(this);
}

TLauncher::~TLauncher() = default;

void TLauncher::connectHandlers()
{
    // The inner lambda takes no arguments, so one helper serves clicked(bool), valueChanged(int)
    // and triggered(bool) alike; a handler reads what it needs from the controls. With this as the
    // context, the connections end with the window.
    const auto on = [this](auto* sender, auto signal, void (TLauncher::*handler)()) {
        connect(sender, signal, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    ModLauncherPage& page1 = *modPage;
    on(page1.launchButton, &QPushButton::clicked, &TLauncher::onLaunchClicked);
    on(page1.restoreButton, &QPushButton::clicked, &TLauncher::onRestoreClicked);
    on(page1.setModDirButton, &QPushButton::clicked, &TLauncher::onSetModDirClicked);
    on(page1.setGameDirButton, &QPushButton::clicked, &TLauncher::onSetGameDirClicked);
    on(page1.backupButton, &QPushButton::clicked, &TLauncher::onBackupClicked);
    on(page1.noTagsBox, &QCheckBox::clicked, &TLauncher::onNoTagsClicked);
    on(page1.modList, &QListWidget::currentRowChanged, &TLauncher::onModSelected);
    on(page1.refreshAction, &QAction::triggered, &TLauncher::onRefreshClicked);
    on(page1.unselectAllAction, &QAction::triggered, &TLauncher::onUnselectAll);
    on(page1.saveListAction, &QAction::triggered, &TLauncher::onSaveList);
    on(page1.loadListAction, &QAction::triggered, &TLauncher::onLoadList);
    on(page1.openFolderAction, &QAction::triggered, &TLauncher::onOpenModFolder);
    on(page1.removeModAction, &QAction::triggered, &TLauncher::onRemoveMod);
    on(page1.rebuildAndLaunchAction, &QAction::triggered, &TLauncher::onRebuildAndLaunch);
    on(page1.listMenu, &QMenu::aboutToShow, &TLauncher::onListMenuShown);
    on(page1.addModButton, &QPushButton::clicked, &TLauncher::onAddModClicked);
    on(page1.filesButton, &QPushButton::clicked, &TLauncher::onFilesClicked);
    // clicked comes from the player's click, not from setChecked(), so showing the stored state at
    // start-up does not store it again through here.
    connect(page1.logShownBox, &QCheckBox::clicked, this,
            [this](bool shown) { guarded([this, shown] { storeLogShown(session_, shown); }); });
    // itemChanged also comes when the program changes an item. Code that does so has to hold
    // settingRows_ true meanwhile, or each change counts as the player's tick.
    connect(page1.modList, &QListWidget::itemChanged, this, [this] {
        if (!settingRows_)
            guarded([this] { markLosingMods(); }); // the player ticked or unticked a mod
    });
    connect(&page1, &ModLauncherPage::modMoveRequested, this, [this](int row, ModMove move, int other) {
        guarded([&] { moveModInList(row, move, other); });
    });
    // Installed once the drop is over: the program the files came from is not kept waiting.
    connect(&page1, &ModLauncherPage::archivesDropped, this,
            [this](const std::vector<std::filesystem::path>& archives) {
                // The queued call runs after this signal has returned, when the reference may no
                // longer hold, so the list is captured by value.
                QMetaObject::invokeMethod(
                    this, [this, archives] { guarded([&] { installArchives(archives); }); }, Qt::QueuedConnection);
            });

    ConfigurationPage& page2 = *configurationPage;
    on(page2.reloadButton, &QPushButton::clicked, &TLauncher::onReloadSettings);
    on(page2.saveButton, &QPushButton::clicked, &TLauncher::onSaveSettings);
    on(page2.resetTimeFactorButton, &QPushButton::clicked, &TLauncher::onResetTimeFactor);
    on(page2.brightnessBar, &QScrollBar::valueChanged, &TLauncher::onBrightnessChanged);
    on(page2.latencyBar, &QScrollBar::valueChanged, &TLauncher::onLatencyChanged);
    on(page2.timeFactorBar, &QScrollBar::valueChanged, &TLauncher::onTimeFactorChanged);

    on(manualPage, &ManualPage::loadManualClicked, &TLauncher::onLoadManualClicked);
}

// With noexcept, an exception that got past runGuarded() would end the program instead of
// unwinding through Qt.
void TLauncher::guarded(const std::function<void()>& handler) noexcept { runGuarded(player_, handler); }

void TLauncher::setTick(QCheckBox* box, bool ticked, void (TLauncher::*clickHandler)())
{
    // A box that already has the wanted tick is left alone and its handler does not run.
    if (box->isChecked() == ticked)
        return;
    {
        // Blocked only for the change itself: the handler below runs with the box's signals
        // working again.
        const QSignalBlocker quiet(box);
        box->setChecked(ticked);
    }
    if (clickHandler != nullptr)
        (this->*clickHandler)();
}

// Moves a bar from code and runs its handler at most once, by a direct call, since the
// valueChanged signal is blocked.
void TLauncher::setPosition(QScrollBar* bar, int position)
{
    const int before = bar->value();
    {
        const QSignalBlocker quiet(bar);
        // The bar's object name tells which setting's limits apply, so renaming a bar changes how
        // its position is clamped.
        bar->setValue(clampedBarPosition(gameSettingIndex(fromQt(bar->objectName())), position));
    }
    // Compared after clamping: if the limit is 100 and the bar stands there, a request for 120
    // changes nothing and no handler runs.
    if (bar->value() == before)
        return;
    // A bar other than these three is only moved.
    ConfigurationPage& page = *configurationPage;
    if (bar == page.brightnessBar)
        onBrightnessChanged();
    else if (bar == page.latencyBar)
        onLatencyChanged();
    else if (bar == page.timeFactorBar)
        onTimeFactorChanged();
}

void TLauncher::startUp()
{
    modPage->showLog(storedLogShown()); // as the player left it
    // Restored before show(), so the window does not appear in one place and then jump to another.
    // With nothing stored it opens as the constructor left it.
    if (const auto placement = readWindowPlacement())
        restorePlacement(*this, *placement);
    // The window first: the start-up's boxes (the first run's, the backup's, the recovery's) then
    // stand over it, the window their owner, instead of appearing before anything else exists.
    show();
    guarded([this] { runStartUp(); });
}

// busy() is tested first, so a close during work is turned down without a question about the
// settings. Both tests come before runClose(), so a refused close writes nothing.
void TLauncher::closeEvent(QCloseEvent* event)
{
    // While a task runs its progress holds the window's close (and asks: QtPlayer); a close
    // that comes all the same waits for the task.
    if (busy() || !mayLeaveSettings()) {
        event->ignore();
        return;
    }
    // A failed write is shown; the window closes all the same.
    guarded([this] { runClose(); });
    event->accept();
}

bool TLauncher::mayLeaveSettings()
{
    // Starts as false: if the question fails with an exception, guarded() reports it and the
    // answer stays no, which keeps the window open and the edited settings in it.
    bool leave = false;
    guarded([&] { leave = leaveConfigurationPage(session_, configurationPage->values(), savedSettings_); });
    return leave;
}

void TLauncher::runStartUp()
{
    StartUp startUp(session_, gameFolderDialog, modFolderDialog);
    // The steps are only callbacks; the order they are assigned in has no meaning, since
    // StartUp::run() does the calling. They capture this and run inside the guarded() of
    // startUp().
    StartUpSteps steps;
    steps.showCaption = [this](const std::string& caption) { setWindowTitle(toQt(caption)); };
    // The tag box set as a click would leave it; its handler does nothing more while start-up runs.
    steps.showNoTags = [this](bool ticked) { setTick(modPage->noTagsBox, ticked); };
    steps.showLoadManual = [this](bool ticked) { setTick(manualPage->loadOnStartBox, ticked); };
    steps.showGameSettings = [this](const GameSettingsValues& values) { showValues(values); };
    steps.showButtons = [this](const ModPageButtons& buttons) { showButtons(buttons); };
    steps.scanMods = [this] { ScanMods(); };
    steps.applySelection = [this] { ApplySelection(); };
    steps.showFirstPage = [this] { pages->setCurrentIndex(0); };
    steps.showManual = [this] { ShowManual(); };
    startUp.run(steps);
}

void TLauncher::showButtons(const ModPageButtons& buttons)
{
    // Kept because the handlers pass the last shown state into the next action, and the menu's
    // rebuild checks it too. Enabling one of these buttons elsewhere would let the two drift
    // apart.
    buttons_ = buttons;
    modPage->launchButton->setEnabled(buttons.launch);
    modPage->backupButton->setEnabled(buttons.backup);
    modPage->restoreButton->setEnabled(buttons.restore);
}

void TLauncher::showAction(const ActionView& view)
{
    showButtons(view.buttons);
    for (const std::string& line : view.log)
        addToLog(line);
}

// The vk2l:: is needed here and in the next two methods: inside the class the bare name finds the
// member, which hides the free function.
void TLauncher::showMessage(const Message& message) { vk2l::showMessage(player_, message); }

void TLauncher::showBusy() { vk2l::showBusy(session_); }

void TLauncher::runClose()
{
    // Reads the boxes, ticks and placement from the live controls; closeEvent() accepts the close
    // only after this, so the window still stands where the player left it.
    vk2l::runClose(session_, modPage->noTagsBox->isChecked(), manualPage->loadOnStartBox->isChecked(), ticks(),
                   placementOf(*this));
}

// The path is resolved anew at each call, so the start-up step and the button both go by what
// session_ holds at that moment.
void TLauncher::ShowManual() { manualPage->showDocument(toQt(resolveCase(session_.manual))); }

void TLauncher::onLoadManualClicked() { ShowManual(); }

} // namespace vk2l
