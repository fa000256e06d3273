#include "app/launcher_window.h"

#include "app/configuration_page.h"
#include "app/manual_page.h"
#include "app/mod_launcher_page.h"
#include "app/text_conversion.h"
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
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>

namespace vk2l {

namespace {

// Arial at a 12-pixel height; where Arial is missing, a face with the same metrics.
QFont windowFont()
{
    QFont font;
    font.setFamilies({"Arial", "Liberation Sans", "Arimo", "Helvetica"});
    font.setPixelSize(12);
    return font;
}

} // namespace

TLauncher::TLauncher(Player& player, std::filesystem::path executablePath, QWidget* parent)
    : QWidget(parent), player_(player), executablePath_(std::move(executablePath))
{
    setObjectName("Launcher");
    setWindowTitle(formCaption);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(778, 440);
    move(275, 186);
    setFont(windowFont());

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setGeometry(0, 0, 778, 440);
    TabSheet1 = new ModLauncherPage;
    TabSheet2 = new ConfigurationPage;
    TabSheet3 = new ManualPage;
    PageControl1->addTab(TabSheet1, "MOD Launcher");
    PageControl1->addTab(TabSheet2, "VK2 Configuration");
    PageControl1->addTab(TabSheet3, "Manual");

    connectHandlers();
}

TLauncher::~TLauncher() = default;

void TLauncher::connectHandlers()
{
    const auto on = [this](auto* sender, auto signal, void (TLauncher::*handler)()) {
        connect(sender, signal, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    ModLauncherPage& page1 = *TabSheet1;
    on(page1.Button1, &QPushButton::clicked, &TLauncher::Button1Click);
    on(page1.Button2, &QPushButton::clicked, &TLauncher::Button2Click);
    on(page1.Button3, &QPushButton::clicked, &TLauncher::Button3Click);
    on(page1.Button4, &QPushButton::clicked, &TLauncher::Button4Click);
    on(page1.Button5, &QPushButton::clicked, &TLauncher::Button5Click);
    on(page1.CheckBox1, &QCheckBox::clicked, &TLauncher::CheckBox1Click);
    on(page1.CheckListBox1, &QListWidget::currentRowChanged, &TLauncher::CheckListBox1Click);
    on(page1.Refresh1, &QAction::triggered, &TLauncher::Refresh1Click);
    on(page1.Unselectall1, &QAction::triggered, &TLauncher::Unselectall1Click);
    on(page1.Savelist1, &QAction::triggered, &TLauncher::Savelist1Click);
    on(page1.Loadlist1, &QAction::triggered, &TLauncher::Loadlist1Click);

    ConfigurationPage& page2 = *TabSheet2;
    on(page2.Button6, &QPushButton::clicked, &TLauncher::Button6Click);
    on(page2.Button7, &QPushButton::clicked, &TLauncher::Button7Click);
    on(page2.Button8, &QPushButton::clicked, &TLauncher::Button8Click);
    on(page2.ScrollBar1, &QScrollBar::valueChanged, &TLauncher::ScrollBar1Change);
    on(page2.ScrollBar2, &QScrollBar::valueChanged, &TLauncher::ScrollBar2Change);
    on(page2.JvScrollBar1, &QScrollBar::valueChanged, &TLauncher::JvScrollBar1Change);

    on(TabSheet3, &ManualPage::loadManualClicked, &TLauncher::JvHTLabel1Click);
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
    ConfigurationPage& page = *TabSheet2;
    if (bar == page.ScrollBar1)
        ScrollBar1Change();
    else if (bar == page.ScrollBar2)
        ScrollBar2Change();
    else if (bar == page.JvScrollBar1)
        JvScrollBar1Change();
}

TLauncher::BusyScope::BusyScope(TLauncher& window) : window_(window)
{
    if (window_.busy_++ == 0) {
        for (QAction* action : window_.TabSheet1->PopupMenu1->actions())
            action->setEnabled(false);
    }
}

TLauncher::BusyScope::~BusyScope()
{
    if (--window_.busy_ == 0) {
        for (QAction* action : window_.TabSheet1->PopupMenu1->actions())
            action->setEnabled(true);
    }
}

void TLauncher::startUp() { guarded([this] { FormCreate(); }); }

void TLauncher::closeEvent(QCloseEvent* event)
{
    // A failed write is shown; the window closes all the same.
    guarded([this] { FormClose(); });
    event->accept();
}

void TLauncher::FormCreate()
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
    PageControl1->setCurrentIndex(0);
    if (TabSheet3->ManualBox->isChecked())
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
        JvBrowseForFolderDialog2.Directory = state_.ModDir;
    }
    if (registry.ValueExists(setting::SimpleDirs))
        setTick(TabSheet1->CheckBox1, registry.ReadBool(setting::SimpleDirs), &TLauncher::CheckBox1Click);
    if (registry.ValueExists(setting::Selectedmods))
        state_.SelectedMods = registry.ReadString(setting::Selectedmods);
    if (registry.ValueExists(setting::LoadManual))
        setTick(TabSheet3->ManualBox, registry.ReadBool(setting::LoadManual));
    if (!registry.ValueExists(setting::VK2InstallDir))
        return;

    state_.GameDir = pathFromText(registry.ReadString(setting::VK2InstallDir));
    JvBrowseForFolderDialog1.Directory = state_.GameDir;
    if (hasGameExecutable(state_.GameDir))
        TabSheet1->Button1->setEnabled(true);
    LoadGameSettings();
    const bool backedUp = fileExists(languageBackupPath(state_.LauncherDir));
    TabSheet1->Button5->setEnabled(!backedUp);
    TabSheet1->Button2->setEnabled(backedUp);
    if (TabSheet1->Button5->isEnabled())
        player_.warning("Please hit the backup button NOW.");
}

void TLauncher::FormClose()
{
    TRegistry registry;
    registry.OpenKey(launcherKey(), true); // a key that cannot be made shows in the first write
    registry.WriteString(setting::VK2Language, state_.LanguageCode);
    registry.WriteBool(setting::SimpleDirs, TabSheet1->CheckBox1->isChecked());
    registry.WriteBool(setting::LoadManual, TabSheet3->ManualBox->isChecked());
    CollectSelection();
    registry.WriteString(setting::Selectedmods, state_.SelectedMods);
}

void TLauncher::ShowManual() { TabSheet3->showDocument(toQt(resolveCase(manual_))); }

void TLauncher::JvHTLabel1Click() { ShowManual(); }

} // namespace vk2l
