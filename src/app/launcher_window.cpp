#include "app/launcher_window.h"

#include "app/configuration_page.h"
#include "app/manual_page.h"
#include "app/mod_launcher_page.h"
#include "app/text_conversion.h"
#include "app/window_frame.h"
#include "gamesettings/game_settings.h"
#include "launch/game_files.h"
#include "launch/launcher_folders.h"
#include "launch/launcher_settings.h"
#include "platform/fs/file_ops.h"
#include "platform/errors/launcher_error.h"
#include "platform/paths/native_path.h"
#include "platform/store/registry.h"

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

TLauncher::TLauncher(Player& player, std::filesystem::path executablePath, QWidget* parent)
    : QWidget(parent), player_(player), executablePath_(std::move(executablePath))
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
    on(page1.refreshAction, &QAction::triggered, &TLauncher::onRefreshList);
    on(page1.unselectAllAction, &QAction::triggered, &TLauncher::onUnselectAll);
    on(page1.saveListAction, &QAction::triggered, &TLauncher::onSaveList);
    on(page1.loadListAction, &QAction::triggered, &TLauncher::onLoadList);
    on(page1.openFolderAction, &QAction::triggered, &TLauncher::onOpenModFolder);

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
    guarded([this] {
        runClose();
        storeWindowPlacement(placementOf(*this));
    });
    event->accept();
}

void TLauncher::runStartUp()
{
    state_.Initializing = true;
    // Numbers are always written with "." here: the core's conversions never consult the locale.
    setWindowTitle(toQt(std::string(formCaption).insert(26, versionText)));
    const LauncherFolders folders = launcherFolders(executablePath_);
    state_.LauncherDir = folders.data;
    manual_ = folders.manual;
    readLauncherSettings();
    if (!state_.GameDir.empty())
        CheckGameArchives();
    ScanMods();
    ApplySelection();
    state_.Initializing = false;
    pages->setCurrentIndex(0);
    if (manualPage->loadOnStartBox->isChecked())
        ShowManual();
}

void TLauncher::readLauncherSettings()
{
    TRegistry registry;
    if (!registry.OpenKey(launcherKey(), false)) {
        player_.warning("This is the first time you run the Launcher.\r\n"
                        "Please set your VK2 and MOD dirs and hit the backup button NOW.");
        return;
    }
    if (registry.ValueExists(setting::VK2Language))
        state_.LanguageCode = registry.ReadString(setting::VK2Language);
    if (registry.ValueExists(setting::MODDir)) {
        state_.ModDir = pathFromText(registry.ReadString(setting::MODDir));
        modFolderDialog.Directory = state_.ModDir;
    }
    if (registry.ValueExists(setting::SimpleDirs))
        setTick(modPage->noTagsBox, registry.ReadBool(setting::SimpleDirs), &TLauncher::onNoTagsClicked);
    if (registry.ValueExists(setting::Selectedmods))
        state_.SelectedMods = registry.ReadString(setting::Selectedmods);
    if (registry.ValueExists(setting::LoadManual))
        setTick(manualPage->loadOnStartBox, registry.ReadBool(setting::LoadManual));
    if (!registry.ValueExists(setting::VK2InstallDir))
        return;

    state_.GameDir = pathFromText(registry.ReadString(setting::VK2InstallDir));
    gameFolderDialog.Directory = state_.GameDir;
    if (hasGameExecutable(state_.GameDir))
        modPage->launchButton->setEnabled(true);
    LoadGameSettings();
    const bool backedUp = fileExists(languageBackupPath(state_.LauncherDir));
    modPage->backupButton->setEnabled(!backedUp);
    modPage->restoreButton->setEnabled(backedUp);
    if (modPage->backupButton->isEnabled())
        player_.warning("Please hit the backup button NOW.");
}

void TLauncher::runClose()
{
    TRegistry registry;
    registry.OpenKey(launcherKey(), true); // a key that cannot be made shows in the first write
    registry.WriteString(setting::VK2Language, state_.LanguageCode);
    registry.WriteBool(setting::SimpleDirs, modPage->noTagsBox->isChecked());
    registry.WriteBool(setting::LoadManual, manualPage->loadOnStartBox->isChecked());
    CollectSelection();
    registry.WriteString(setting::Selectedmods, state_.SelectedMods);
}

void TLauncher::ShowManual() { manualPage->showDocument(toQt(resolveCase(manual_))); }

void TLauncher::onLoadManualClicked() { ShowManual(); }

} // namespace vk2l
