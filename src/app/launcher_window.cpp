#include "app/launcher_window.h"

#include "app/configuration_page.h"
#include "app/manual_page.h"
#include "app/mod_launcher_page.h"
#include "app/text_conversion.h"
#include "app/window_frame.h"
#include "gamesettings/game_settings.h"
#include "launch/game_files.h"
#include "platform/errors/launcher_error.h"
#include "platform/paths/native_path.h"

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
    modPage = new ModLauncherPage;
    configurationPage = new ConfigurationPage;
    manualPage = new ManualPage;
    pages->addTab(modPage, "MOD Launcher");
    pages->addTab(configurationPage, "VK2 Configuration");
    pages->addTab(manualPage, "Manual");
    // Tab runs through the first page, then to the pages' tabs; the window opens on the list.
    setTabOrder(modPage->readmePanel, pages->tabBar());
    modPage->modList->setFocus();

    connectHandlers();
}

TLauncher::~TLauncher() = default;

void TLauncher::connectHandlers()
{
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
    on(page1.addModButton, &QPushButton::clicked, &TLauncher::onAddModClicked);
    on(page1.filesButton, &QPushButton::clicked, &TLauncher::onFilesClicked);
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

void TLauncher::guarded(const std::function<void()>& handler) noexcept
{
    try {
        handler();
    } catch (const LauncherError& error) {
        player_.error(error.what());
    } catch (const std::exception& error) {
        // Not one of the launcher's own errors (memory, a library): still shown, never lost.
        player_.error(error.what());
    } catch (...) {
        player_.error("An unknown error ended the action.");
    }
}

void TLauncher::setTick(QCheckBox* box, bool ticked, void (TLauncher::*clickHandler)())
{
    if (box->isChecked() == ticked)
        return;
    {
        const QSignalBlocker quiet(box);
        box->setChecked(ticked);
    }
    if (clickHandler != nullptr)
        (this->*clickHandler)();
}

void TLauncher::setPosition(QScrollBar* bar, int position)
{
    const int before = bar->value();
    {
        const QSignalBlocker quiet(bar);
        bar->setValue(position); // limited to the bar's range
    }
    if (bar->value() == before)
        return;
    ConfigurationPage& page = *configurationPage;
    if (bar == page.brightnessBar)
        onBrightnessChanged();
    else if (bar == page.latencyBar)
        onLatencyChanged();
    else if (bar == page.timeFactorBar)
        onTimeFactorChanged();
}

TLauncher::BusyScope::BusyScope(TLauncher& window) : window_(window)
{
    if (window_.busy_++ == 0) {
        for (QAction* action : window_.modPage->listMenu->actions())
            action->setEnabled(false);
    }
}

TLauncher::BusyScope::~BusyScope()
{
    if (--window_.busy_ == 0) {
        for (QAction* action : window_.modPage->listMenu->actions())
            action->setEnabled(true);
    }
}

void TLauncher::startUp()
{
    if (const auto placement = readWindowPlacement())
        restorePlacement(*this, *placement);
    guarded([this] { runStartUp(); });
}

void TLauncher::closeEvent(QCloseEvent* event)
{
    // A failed write is shown; the window closes all the same.
    guarded([this] { runClose(); });
    event->accept();
}

void TLauncher::runStartUp()
{
    state().Initializing = true;
    // Numbers are always written with "." here: the core's conversions never consult the locale.
    setWindowTitle(toQt(std::string(formCaption).insert(26, versionText)));
    readLauncherSettings();
    if (!state().GameDir.empty())
        CheckGameArchives();
    ScanMods();
    ApplySelection();
    state().Initializing = false;
    pages->setCurrentIndex(0);
    if (manualPage->loadOnStartBox->isChecked())
        ShowManual();
}

void TLauncher::readLauncherSettings()
{
    try {
        session_.readStoredChoices();
    } catch (...) {
        showStoredChoices(); // the values read before the one that failed
        throw;
    }
    if (!session_.stored.keyExists) {
        player_.warning("This is the first time you run the Launcher.\r\n"
                        "Please set your VK2 and MOD dirs and hit the backup button NOW.");
        return;
    }
    showStoredChoices();
}

void TLauncher::showStoredChoices()
{
    const StoredSettings& stored = session_.stored;
    if (!stored.modDir.empty())
        modFolderDialog.Directory = stored.modDir;
    {
        // The tag box's rule runs before the game folder is read, as it always has: the folder
        // is not known yet when the stored tick is taken.
        const std::filesystem::path gameDir = std::exchange(state().GameDir, {});
        setTick(modPage->noTagsBox, stored.simpleDirs, &TLauncher::onNoTagsClicked);
        state().GameDir = gameDir;
    }
    setTick(manualPage->loadOnStartBox, stored.loadManual);
    if (!stored.gameDirKnown)
        return;
    gameFolderDialog.Directory = state().GameDir;
    if (hasGameExecutable(state().GameDir))
        modPage->launchButton->setEnabled(true);
    LoadGameSettings();
    // An interrupted swap is finished before the state is shown; another launcher at work
    // meanwhile leaves it to the next action.
    const GameOutcome recovered = session_.recover();
    startUpReport_ = recovered.result == GameResult::Busy ? session_.readGame() : recovered.report;
    showGameState(startUpReport_);
    if (const std::string text = recoveryText(recovered.recovery, state().LanguageCode); !text.empty())
        player_.warning(text);
    if (modPage->backupButton->isEnabled() && !needsTelling(startUpReport_))
        player_.warning("Please hit the backup button NOW.");
}

void TLauncher::showGameState(const GameReport& report)
{
    bool backup = false;
    bool restore = false;
    switch (report.state) {
    case GameState::NoGameFolder: // "Backup" says that the game folder is not set
    case GameState::Unswapped:
        backup = true;
        break;
    case GameState::OriginalsBack:
        backup = true;
        break;
    case GameState::ModdedLanguage:
        restore = report.backup == BackupStatus::Intact && report.backupOfThisGame;
        break;
    case GameState::MovedGame: // Restore asks first whether this is the game that moved
    case GameState::Swapped:
    case GameState::SwappedWithoutBackup:
    case GameState::DamagedBackup:
        restore = true;
        break;
    case GameState::ForeignBackup:
    case GameState::GameFolderGone:
    case GameState::Interrupted:
    case GameState::Unrecognised:
        break;
    }
    modPage->backupButton->setEnabled(backup);
    modPage->restoreButton->setEnabled(restore);
}

void TLauncher::showMessage(const Message& message) { player_.showMessage(message.kind, message.text, Player::Buttons::Ok); }

void TLauncher::showBusy() { player_.error(busyText(session_.lock().heldBy())); }

void TLauncher::runClose()
{
    CollectSelection();
    if (!session_.saveOnClose(modPage->noTagsBox->isChecked(), manualPage->loadOnStartBox->isChecked(),
                              state().SelectedMods, placementOf(*this)))
        showBusy();
}

void TLauncher::ShowManual() { manualPage->showDocument(toQt(resolveCase(session_.manual))); }

void TLauncher::onLoadManualClicked() { ShowManual(); }

} // namespace vk2l
