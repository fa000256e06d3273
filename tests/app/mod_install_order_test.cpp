// Downloaded mods dropped on the real window, the list's order changed by keys and by a dragged
// row, the Files view, and the launch that follows the order.

#include "app/files_dialog.h"
#include "app/mod_launcher_page.h"
#include "app_helpers.h"
#include "launch/launcher_settings.h"
#include "launcher_fixture.h"
#include "made_archive.h"
#include "platform/fs/advisory_lock.h"
#include "player_input.h"
#include "session/session_lock.h"
#include "support/recorded_start.h"

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace vk2l::test {
namespace {

namespace fs = std::filesystem;

// A launcher whose earlier run remembered the game (backed up) and the mod folder.
struct InstallFixture {
    InstallFixture()
    {
        launcher.installGame();
        launcher.backUpGame();
        launcher.rememberString(setting::VK2InstallDir, launcher.gameDir());
        launcher.rememberString(setting::MODDir, launcher.modDir());
    }
    fs::path download(const std::string& name, const std::vector<MadeEntry>& entries) const
    {
        const fs::path file = fs::path(launcher.root / "Downloads") / name;
        fs::create_directories(file.parent_path());
        makeArchive(file, MadeFormat::ZipDeflated, entries);
        return file;
    }
    LauncherFixture launcher;
};

std::vector<std::string> rows(TLauncher& window)
{
    std::vector<std::string> names;
    for (int row = 0; row < window.modPage->modList->count(); ++row)
        names.push_back(window.modPage->modList->item(row)->text().toStdString());
    return names;
}

std::string currentMod(TLauncher& window)
{
    const QListWidgetItem* item = window.modPage->modList->currentItem();
    return item == nullptr ? "<none>" : item->text().toStdString();
}

// The mods marked as losing every file, in list order.
std::vector<std::string> markedLosers(TLauncher& window)
{
    std::vector<std::string> names;
    for (int row = 0; row < window.modPage->modList->count(); ++row) {
        const QListWidgetItem& item = *window.modPage->modList->item(row);
        if (item.font().italic() || !item.toolTip().isEmpty()) {
            EXPECT_EQ(item.toolTip(), ModLauncherPage::losingModTip);
            names.push_back(item.text().toStdString());
        }
    }
    return names;
}

// A drag over the list's viewport at point, as the window system delivers it: entering, then the
// drop. Whether the list took the drag on entering.
bool dragAndDrop(TLauncher& window, std::unique_ptr<QMimeData> data, QPoint point)
{
    QWidget* viewport = window.modPage->modList->viewport();
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(point, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDropEvent drop(QPointF(point), actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    QApplication::processEvents(); // the install starts once the drop is over
    return enter.isAccepted();
}

bool dropFiles(TLauncher& window, const std::vector<QUrl>& urls)
{
    auto data = std::make_unique<QMimeData>();
    data->setUrls(QList<QUrl>(urls.begin(), urls.end()));
    return dragAndDrop(window, std::move(data), QPoint(10, 10));
}

QUrl fileUrl(const fs::path& file) { return QUrl::fromLocalFile(QString::fromStdString(file.string())); }

// The row of the Files view for path: winner, overridden mods, replaces a game file.
std::vector<std::string> filesRow(FilesDialog& files, const std::string& path)
{
    for (int row = 0; row < files.table->rowCount(); ++row) {
        if (files.table->item(row, 0)->text().toStdString() == path)
            return {files.table->item(row, 1)->text().toStdString(), files.table->item(row, 2)->text().toStdString(),
                    files.table->item(row, 3)->text().toStdString()};
    }
    return {"<no row " + path + ">"};
}

TEST(InstallAndOrder, ADroppedZipMovedBelowAnotherModWinsItsFileInTheViewAndTheLaunch)
{
    InstallFixture fixture;
    LauncherFixture& launcher = fixture.launcher;
    launcher.root.write("Mods/[VK2L]Blue Skies/art/sky/day.tex", "blue sky");
    launcher.root.write("Mods/[VK2L]Crimson Armour/art/textures/guard_armour.tex", "crimson armour");
    launcher.rememberString(setting::Selectedmods, "Blue Skies\r");
    RecordedStart runner(launcher.root);
    TLauncher& window = launcher.start();
    ASSERT_TRUE(showActive(window));
    ModLauncherPage& page = *window.modPage;

    // The download wraps its files in a folder of its own name, which the install drops.
    const fs::path zip = fixture.download("Aurora Sky.zip", {{"Aurora Sky/", "", MadeEntry::Kind::Folder},
                                                             {"Aurora Sky/readme.txt", "Aurora Sky\r\nDawn colours.\r\n"},
                                                             {"Aurora Sky/art/sky/day.tex", "aurora sky"}});
    EXPECT_TRUE(dropFiles(window, {fileUrl(zip)}));
    EXPECT_EQ(rows(window), (std::vector<std::string>{"Aurora Sky", "Blue Skies", "Crimson Armour"}));
    EXPECT_EQ(currentMod(window), "Aurora Sky") << "the new mod is selected";
    EXPECT_EQ(tickedMods(window), std::vector<std::string>{"Blue Skies"}) << "but not ticked";
    EXPECT_EQ(launcher.root.read("Mods/[VK2L]Aurora Sky/art/sky/day.tex"), "aurora sky");
    EXPECT_NE(memoText(window).find("Dawn colours."), std::string::npos) << memoText(window);
    EXPECT_NE(logText(window).find("Installed the mod \"Aurora Sky\" in \""), std::string::npos) << logText(window);
    EXPECT_EQ(memoText(window).find("Installed the mod"), std::string::npos) << "the readme only: " << memoText(window);

    // Ticked above Blue Skies, it loses its one file; Alt+Down moves it below, and it wins.
    tick(window, "Aurora Sky");
    EXPECT_EQ(markedLosers(window), std::vector<std::string>{"Aurora Sky"});
    page.modList->setFocus(Qt::OtherFocusReason);
    page.modList->setCurrentRow(0);
    press(&window, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(rows(window), (std::vector<std::string>{"Blue Skies", "Aurora Sky", "Crimson Armour"}));
    EXPECT_EQ(tickedMods(window), (std::vector<std::string>{"Blue Skies", "Aurora Sky"})) << "ticks go with their mods";
    EXPECT_EQ(currentMod(window), "Aurora Sky");
    EXPECT_EQ(QApplication::focusWidget(), page.modList);
    EXPECT_EQ(markedLosers(window), std::vector<std::string>{"Blue Skies"});
    tick(window, "Blue Skies", false);
    EXPECT_TRUE(markedLosers(window).empty()) << "an unticked mod loses nothing";
    tick(window, "Blue Skies");

    // The Files view of the ticks shown now, filtered as typed, closed by Esc.
    click(page.filesButton);
    ASSERT_TRUE(window.filesDialog);
    FilesDialog& files = *window.filesDialog;
    EXPECT_TRUE(files.isVisible());
    EXPECT_EQ(filesRow(files, "art\\sky\\day.tex"), (std::vector<std::string>{"Aurora Sky", "Blue Skies", "no"}));
    for (const auto& [filter, shown] : std::vector<std::pair<QString, QStringList>>{
             {"", {"art\\sky\\day.tex"}}, {"DAY", {"art\\sky\\day.tex"}}, {"art/*.TEX", {"art\\sky\\day.tex"}},
             {"*.txt", {}}, {"armour", {}}}) {
        files.filterEdit->setText(filter);
        EXPECT_EQ(files.shownPaths(), shown) << filter.toStdString();
    }
    press(&files, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(!window.filesDialog || !window.filesDialog->isVisible());

    // Launch! asks about the pair, then lays the later mod's file into the game's archive.
    launcher.player.expect(Player::Kind::Warning,
                           "Conflicts detected between :\r\n- AURORA SKY and BLUE SKIES\r\n\r\nDo you want to continue anyway?",
                           Player::Answer::Yes);
    page.launchButton->click();
    EXPECT_NE(runner.record(), "");
    TPOD archive;
    ASSERT_TRUE(archive.Open(launcher.root / "Game/W32ENSND.POD"));
    EXPECT_EQ(entryContents(archive, "art\\sky\\day.tex"), "aurora sky");
    launcher.player.verifyDone();
}

TEST(InstallAndOrder, RefusedDragsANameInTheWayAndADraggedRowThatIsStored)
{
    InstallFixture fixture;
    LauncherFixture& launcher = fixture.launcher;
    for (const char* mod : {"[VK2L]Alpha", "[VK2L]Beta", "[VK2L]Gamma"})
        launcher.root.write(std::string("Mods/") + mod + "/art/file.tex", mod);
    TLauncher& window = launcher.start();
    ASSERT_TRUE(showActive(window));
    ModLauncherPage& page = *window.modPage;
    const std::vector<std::string> first{"Alpha", "Beta", "Gamma"};
    const auto modFolders = [&] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(launcher.modDir()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> folders = modFolders();

    // Drags that carry anything but downloaded archives on this machine are refused whole.
    const fs::path zip = fixture.download("Delta.zip", test::files({{"art/delta.tex", "delta"}}));
    launcher.root.write("Downloads/notes.txt", "not a mod");
    const std::vector<std::vector<QUrl>> refused{
        {fileUrl(launcher.root / "Downloads/notes.txt")},
        {fileUrl(zip), fileUrl(launcher.root / "Downloads/notes.txt")},
        {QUrl("https://example.org/Delta.zip")},
    };
    for (const std::vector<QUrl>& urls : refused) {
        EXPECT_FALSE(dropFiles(window, urls)) << urls.front().toString().toStdString();
        EXPECT_EQ(rows(window), first);
        EXPECT_EQ(modFolders(), folders);
    }

    // A download named like a mod there asks: No keeps the old mod, Yes (here through "Add mod...")
    // replaces it.
    const fs::path beta = fixture.download("Beta.zip", test::files({{"art/new.tex", "new beta"}, {"readme.txt", "Beta 2"}}));
    const std::string question = "A mod named \"Beta\" is there already: \"" + launcher.modDir()
                               + "/[VK2L]Beta\".\r\nReplace it with the new one? The old folder is removed once the "
                                 "new one is complete.";
    launcher.player.expect(Player::Kind::Question, question, Player::Answer::No);
    dropFiles(window, {fileUrl(beta)});
    EXPECT_EQ(launcher.root.read("Mods/[VK2L]Beta/art/file.tex"), "[VK2L]Beta");
    EXPECT_FALSE(fs::exists(launcher.root / "Mods/[VK2L]Beta/art/new.tex"));
    EXPECT_EQ(modFolders(), folders);
    EXPECT_NE(logText(window).find("\"Beta\" was kept as it is: Beta.zip was not installed."), std::string::npos);
    launcher.player.answerFile(beta).expect(Player::Kind::Question, question, Player::Answer::Yes);
    click(page.addModButton);
    EXPECT_EQ(launcher.root.read("Mods/[VK2L]Beta/art/new.tex"), "new beta");
    EXPECT_FALSE(fs::exists(launcher.root / "Mods/[VK2L]Beta/art/file.tex"));
    EXPECT_EQ(currentMod(window), "Beta");
    EXPECT_EQ(modFolders(), folders);

    // While another launcher holds the lock, a move says so and moves nothing.
    {
        window.session().lock().setPatience(std::chrono::milliseconds(100));
        const std::optional<AdvisoryLock> terminal = AdvisoryLock::tryTake(launcherLockFile(), "vk2l-cli order, process 4711");
        ASSERT_TRUE(terminal);
        launcher.player.expectError("The launcher's files are in use by vk2l-cli order, process 4711. Nothing was "
                                    "changed: try again once it has finished.");
        page.modList->setFocus(Qt::OtherFocusReason);
        press(&window, Qt::Key_Up, Qt::AltModifier);
        EXPECT_EQ(rows(window), first);
    }

    // Alpha's row dragged below the last row: the order is stored at once.
    page.modList->setCurrentRow(0);
    const QModelIndexList alpha{page.modList->model()->index(0, 0)};
    std::unique_ptr<QMimeData> row(page.modList->model()->mimeData(alpha));
    const QRect last = page.modList->visualItemRect(page.modList->item(2));
    EXPECT_TRUE(dragAndDrop(window, std::move(row), last.bottomLeft() + QPoint(5, 20)));
    const std::vector<std::string> moved{"Beta", "Gamma", "Alpha"};
    EXPECT_EQ(rows(window), moved);
    EXPECT_EQ(currentMod(window), "Alpha");
    launcher.player.verifyDone();
    launcher.close();
    EXPECT_EQ(rows(launcher.start()), moved) << "a new session lists the stored order";
}

} // namespace
} // namespace vk2l::test
