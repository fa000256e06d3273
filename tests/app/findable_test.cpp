// What a player must find without being told: the forced rebuild in the list's menu, a focus
// mark one sees at once, Escape clearing the filter, a count that says what the filter shows,
// one-line rows in the Files view, and the list files used last.

#include "app/files_dialog.h"
#include "app/focus_mark.h"
#include "app/configuration_page.h"
#include "app/mod_launcher_page.h"
#include "app_helpers.h"
#include "launch/launcher_settings.h"
#include "launcher_fixture.h"
#include "platform/fs/file_ops.h"
#include "platform/store/registry.h"
#include "player_input.h"
#include "support/recorded_start.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace vk2l::test {
namespace {

namespace fs = std::filesystem;

// A launcher whose earlier run remembered the game (backed up) and the mod folder.
struct Findable {
    Findable(std::initializer_list<const char*> mods = {"[VK2L]Foo", "[VK2L]Bar", "[VK2L]Baz", "[VK2L]FooBar"})
    {
        launcher.installGame();
        launcher.backUpGame();
        launcher.rememberString(setting::VK2InstallDir, launcher.gameDir());
        launcher.rememberString(setting::MODDir, launcher.modDir());
        for (const char* mod : mods)
            launcher.root.write(std::string("Mods/") + mod + "/art/" + mod + ".tex", mod);
    }
    ModLauncherPage& page() { return *launcher.window->modPage; }

    // The list's menu as the Menu key opens it; the window fills it as it opens.
    QMenu& openMenu()
    {
        page().openListMenuAtCurrentMod();
        QApplication::processEvents();
        return *page().listMenu;
    }
    void closeMenu()
    {
        page().listMenu->hide();
        QApplication::processEvents();
    }
    std::vector<std::string> recentCaptions()
    {
        openMenu();
        std::vector<std::string> captions;
        for (QAction* item : page().recentListsMenu->actions())
            captions.push_back(item->text().toStdString());
        closeMenu();
        return captions;
    }
    std::string stored(const char* name) const
    {
        TRegistry registry;
        return registry.OpenKey(launcherKey(), false) && registry.ValueExists(name) ? registry.ReadString(name) : "";
    }

    LauncherFixture launcher;
};

// The log panel's lines after its first `from`, joined by "\n", without their times.
std::string logSince(TLauncher& window, std::size_t from)
{
    const std::vector<std::string> lines = logLines(window);
    std::string said;
    for (std::size_t k = from; k < lines.size(); ++k)
        said += (said.empty() ? "" : "\n") + lines[k];
    return said;
}

TEST(Findable, RebuildAndLaunchInTheMenuIsShiftLaunchAndIsThereWhenLaunchIs)
{
    Findable fixture;
    RecordedStart runner(fixture.launcher.root);
    // No game folder known: "Launch!" is off, and so is its entry.
    {
        LauncherFixture noGame;
        noGame.player.expectWarning("This is the first time you run the Launcher.\r\n"
                                    "Please set your VK2 and MOD dirs and hit the backup button NOW.");
        TLauncher& window = noGame.start();
        ASSERT_FALSE(window.modPage->launchButton->isEnabled());
        window.modPage->openListMenuAtCurrentMod();
        QApplication::processEvents();
        EXPECT_FALSE(window.modPage->rebuildAndLaunchAction->isEnabled());
        window.modPage->rebuildAndLaunchAction->trigger(); // a shortcut to it would start nothing either
        EXPECT_EQ(runner.record(), "");
        window.modPage->listMenu->hide();
        noGame.close();
    }

    TLauncher& window = fixture.launcher.start();
    ASSERT_TRUE(showActive(window));
    tick(window, "Foo");
    // Clicked as the player clicks, no key held (the keys of an earlier click are not left over).
    click(window.modPage->launchButton);
    runner.forget();
    const fs::path archive = fs::path(fixture.launcher.gameDir()) / "W32ENSND.POD";
    const std::size_t before = logLines(window).size();
    click(window.modPage->launchButton);
    EXPECT_NE(logSince(window, before).find("archive up to date"), std::string::npos)
        << "the archive was kept: " << logSince(window, before);
    runner.forget();

    // The player opens the menu by keyboard and goes up from the top to its last entry.
    QMenu& menu = fixture.openMenu();
    ASSERT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.actions().back(), fixture.page().rebuildAndLaunchAction);
    EXPECT_EQ(fixture.page().rebuildAndLaunchAction->text(), "Rebuild and launch");
    EXPECT_TRUE(fixture.page().rebuildAndLaunchAction->isEnabled());
    const std::size_t kept = logLines(window).size();
    const std::optional<FileIdentity> written = fileIdentity(archive);
    press(&menu, Qt::Key_Up);
    ASSERT_EQ(menu.activeAction(), fixture.page().rebuildAndLaunchAction);
    press(&menu, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(runner.record().rfind("argc=1\narg=", 0), 0u) << "the game started";
    const std::string said = logSince(window, kept);
    EXPECT_EQ(said.rfind("Game started: morva2.exe, 1 mod, archive ", 0), 0u) << said;
    EXPECT_EQ(said.find("archive up to date"), std::string::npos) << "rebuilt, as Shift+Launch! does: " << said;
    EXPECT_NE(fileIdentity(archive), written) << "a new archive";
    fixture.launcher.player.verifyDone();
}

TEST(Findable, TheCountSaysHowManyRowsTheFilterShowsAndEscapeClearsTheFilter)
{
    Findable fixture;
    fixture.launcher.rememberString(setting::Selectedmods, "Foo\r");
    TLauncher& window = fixture.launcher.start();
    ASSERT_TRUE(showActive(window));
    ModLauncherPage& page = fixture.page();
    const struct {
        const char* filter;
        const char* count;
    } cases[] = {
        {"", "1 of 4 ticked"},
        {"bA", "1 of 4 ticked, 3 shown"},
        {"foo", "1 of 4 ticked, 2 shown"},
        {"nothing", "1 of 4 ticked, 0 shown"},
        {"o", "1 of 4 ticked, 2 shown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        page.filterEdit->setText(c.filter);
        EXPECT_EQ(page.tickedCountLabel->text().toStdString(), c.count);
    }
    tick(window, "FooBar");
    EXPECT_EQ(page.tickedCountLabel->text(), "2 of 4 ticked, 2 shown") << "a tick counts while filtered";
    // The longest count of a list this size fits its label; the filter's hint fits the filter.
    EXPECT_LE(page.tickedCountLabel->fontMetrics().horizontalAdvance("22 of 222 ticked, 222 shown"),
              page.tickedCountLabel->contentsRect().width());
    {
        QStyleOptionFrame frame;
        frame.initFrom(page.filterEdit);
        const QRect text = page.filterEdit->style()->subElementRect(QStyle::SE_LineEditContents, &frame, page.filterEdit);
        EXPECT_LE(page.filterEdit->fontMetrics().horizontalAdvance(page.filterEdit->placeholderText()), text.width());
    }

    // Escape in the filter: the text goes, every row comes back, the count loses its "shown".
    page.filterEdit->setFocus(Qt::ShortcutFocusReason);
    press(&window, Qt::Key_Escape);
    EXPECT_EQ(page.filterEdit->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), page.filterEdit);
    for (int row = 0; row < page.modList->count(); ++row)
        EXPECT_FALSE(page.modList->isRowHidden(row)) << row;
    EXPECT_EQ(page.tickedCountLabel->text(), "2 of 4 ticked");
    // Escape elsewhere keeps its meaning: the Files view's closes the view, filtered or not.
    page.filterEdit->setText("foo");
    click(page.filesButton);
    ASSERT_TRUE(window.filesDialog);
    window.filesDialog->filterEdit->setText("art");
    press(window.filesDialog, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(!window.filesDialog || !window.filesDialog->isVisible());
    EXPECT_EQ(page.filterEdit->text(), "foo") << "the list's filter is another's";
}

// Whether the pixel at that point of the window's picture has the colour.
bool colourAt(const QImage& picture, QPoint at, QColor colour)
{
    const qreal ratio = picture.devicePixelRatio();
    return picture.pixelColor(QPointF(at * ratio).toPoint()).rgb() == colour.rgb();
}

TEST(Findable, TheFocusedControlHasATwoPixelFrameInTheHighlightColour)
{
    Findable fixture;
    TLauncher& window = fixture.launcher.start();
    ASSERT_TRUE(showActive(window));
    ModLauncherPage& page = fixture.page();
    ConfigurationPage& settings = *window.configurationPage;
    QComboBox* combo = window.configurationPage->findChild<QComboBox*>();
    QScrollBar* bar = settings.brightnessBar;
    ASSERT_NE(combo, nullptr);
    const struct {
        int pageIndex;
        QWidget* control;
    } controls[] = {
        {0, page.modList},      {0, page.filterEdit}, {0, page.launchButton},   {0, page.noTagsBox},
        {0, page.readmePanel},  {0, page.filesButton}, {1, combo},              {1, bar},
        {1, settings.saveButton}, {0, window.pages->tabBar()},
    };
    QWidget* before = nullptr;
    QRect beforeRect;
    for (const auto& c : controls) {
        SCOPED_TRACE(c.control->objectName().isEmpty() ? c.control->metaObject()->className()
                                                       : c.control->objectName().toStdString());
        window.pages->setCurrentIndex(c.pageIndex);
        c.control->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(window.focusMark->marked(), c.control);
        const QColor highlight = c.control->palette().color(QPalette::Active, QPalette::Highlight);
        QRect framed(c.control->mapTo(&window, QPoint(0, 0)), c.control->size());
        // A tab's frame is inside the tab: the first one starts at the window's edge.
        if (auto* tabs = qobject_cast<QTabBar*>(c.control))
            framed = QRect(tabs->mapTo(&window, tabs->tabRect(tabs->currentIndex()).topLeft()),
                           tabs->tabRect(tabs->currentIndex()).size())
                         .adjusted(2, 2, -2, -2);
        const QImage picture = window.grab().toImage();
        const int middle = framed.center().y();
        const int centre = framed.center().x();
        // Two pixels wide on each side, and no wider.
        for (const int step : {1, 2}) {
            EXPECT_TRUE(colourAt(picture, {framed.left() - step, middle}, highlight)) << "left, " << step;
            EXPECT_TRUE(colourAt(picture, {framed.right() + step, middle}, highlight)) << "right, " << step;
            EXPECT_TRUE(colourAt(picture, {centre, framed.bottom() + step}, highlight)) << "bottom, " << step;
        }
        EXPECT_FALSE(colourAt(picture, {framed.left() - 3, middle}, highlight)) << "left, 3";
        EXPECT_FALSE(colourAt(picture, {framed.right() + 3, middle}, highlight)) << "right, 3";
        // The control that had the focus before has lost its frame.
        if (before != nullptr && before->isVisible() && before != c.control) {
            EXPECT_FALSE(colourAt(picture, {beforeRect.left() - 2, beforeRect.center().y()}, highlight));
        }
        before = c.control;
        beforeRect = framed;
    }
}

TEST(Findable, TheFilesViewsRowsAreOneLineHigh)
{
    Findable fixture({"[VK2L]Foo", "[VK2L]Bar"});
    fixture.launcher.root.write("Mods/[VK2L]Foo/art/second.tex", "2");
    TLauncher& window = fixture.launcher.start();
    ASSERT_TRUE(showActive(window));
    tick(window, "Foo");
    tick(window, "Bar");
    click(fixture.page().filesButton);
    ASSERT_TRUE(window.filesDialog);
    QTableWidget& table = *window.filesDialog->table;
    ASSERT_EQ(table.rowCount(), 3);
    // What the style makes of one line of text in an item view, and the same in the mod list.
    const int grid = table.showGrid() ? 1 : 0;
    for (int row = 0; row < table.rowCount(); ++row) {
        EXPECT_EQ(table.rowHeight(row), oneLineRowHeight(table) + grid) << row;
        EXPECT_LT(table.rowHeight(row), 2 * table.fontMetrics().height()) << row;
    }
    const QListWidget& list = *fixture.page().modList;
    EXPECT_LE(std::abs(table.rowHeight(0) - list.visualItemRect(list.item(0)).height()), 2)
        << "the mod list's rows are " << list.visualItemRect(list.item(0)).height() << " px high";
    window.filesDialog->close();
}

TEST(Findable, RecentListsKeepTheLastFiveNewestFirstAcrossARestartAndLoadAsLoadListDoes)
{
    Findable fixture;
    LauncherFixture& launcher = fixture.launcher;
    TLauncher& window = launcher.start();
    const auto list = [&](const char* name) { return fs::path(launcher.root / "lists") / name; };
    fs::create_directories(list(""));
    tick(window, "Foo");
    fixture.openMenu();
    EXPECT_FALSE(fixture.page().recentListsMenu->menuAction()->isEnabled()) << "none yet";
    fixture.closeMenu();

    // Six saved, one of them twice: the newest five, each once, the newest first.
    for (const char* name : {"a.vk2l", "b.vk2l", "c", "d.vk2l", "b.vk2l", "e.vk2l", "f & g.vk2l"}) {
        launcher.player.answerFile(list(name)).expectInformation("MOD list exported.");
        fixture.page().saveListAction->trigger();
    }
    const std::vector<std::string> five{"&1 " + list("f && g.vk2l").string(), "&2 " + list("e.vk2l").string(),
                                        "&3 " + list("b.vk2l").string(), "&4 " + list("d.vk2l").string(),
                                        "&5 " + list("c.vk2l").string()};
    EXPECT_EQ(fixture.recentCaptions(), five);
    fixture.openMenu();
    EXPECT_TRUE(fixture.page().recentListsMenu->menuAction()->isEnabled());
    fixture.closeMenu();
    launcher.close();

    // After a restart: the same five; a loaded file goes first too.
    TLauncher& again = launcher.start();
    EXPECT_EQ(fixture.recentCaptions(), five);
    tick(again, "Foo", false);
    tick(again, "Bar");
    launcher.player.answerFile(list("d.vk2l"));
    fixture.page().loadListAction->trigger();
    EXPECT_EQ(tickedMods(again), std::vector<std::string>{"Foo"});
    EXPECT_EQ(fixture.recentCaptions()[0], "&1 " + list("d.vk2l").string());

    // Chosen from the menu: loaded as Load list... loads it, ticks, order and stored selection.
    writeFile(list("e.vk2l").string(), "Velkaranth 2 Launcher MOD list\r\nBaz\rBar\rMissing\r\r\n");
    fixture.openMenu();
    QAction* e = fixture.page().recentListsMenu->actions().at(2);
    ASSERT_EQ(e->text().toStdString(), "&3 " + list("e.vk2l").string());
    e->trigger();
    fixture.closeMenu();
    EXPECT_EQ(tickedMods(again), (std::vector<std::string>{"Baz", "Bar"}));
    EXPECT_EQ(fixture.stored(setting::Selectedmods), "Baz\rBar\r");
    EXPECT_NE(logText(again).find("Missing"), std::string::npos) << "the names no mod has, as Load list... says";
    EXPECT_EQ(fixture.recentCaptions()[0], "&1 " + list("e.vk2l").string());

    // A file gone is dropped when the menu opens, from the menu and from the stored list.
    fs::remove(list("c.vk2l"));
    const std::vector<std::string> four = fixture.recentCaptions();
    EXPECT_EQ(four.size(), 4u);
    for (const std::string& caption : four)
        EXPECT_EQ(caption.find("c.vk2l"), std::string::npos) << caption;
    EXPECT_EQ(fixture.stored(setting::RecentLists).find("c.vk2l"), std::string::npos);

    // Gone between the menu's opening and the choice: refused with Load list...'s own message.
    fixture.openMenu();
    QAction* b = fixture.page().recentListsMenu->actions().back();
    fs::remove(list("b.vk2l"));
    const std::vector<std::string> ticked = tickedMods(again);
    launcher.player.expectError("Cannot open file \"" + list("b.vk2l").string() + "\". No such file or directory");
    b->trigger();
    fixture.closeMenu();
    launcher.player.verifyDone();
    EXPECT_EQ(tickedMods(again), ticked);
    EXPECT_EQ(fixture.stored(setting::RecentLists).find("b.vk2l"), std::string::npos);
}

} // namespace
} // namespace vk2l::test
