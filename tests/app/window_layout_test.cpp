// The window as it grows, shrinks and scales with the desktop's font, and where it opens again.
#include "app/mod_launcher_page.h"
#include "app_helpers.h"
#include "launch/launcher_settings.h"
#include "launcher_fixture.h"
#include "player_input.h"
#include "qt_printing.h"
#include "platform/store/registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace vk2l::test {
namespace {

const std::string firstRunWarning = "This is the first time you run the Launcher.\r\n"
                                    "Please set your VK2 and MOD dirs and hit the backup button NOW.";

// Resizes the shown window and lets its layouts follow, as the window system's resize does.
void resizeTo(QWidget& window, QSize size)
{
    window.resize(size);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// Controls of the first page that the player sees side by side: none may cover another, and
// none may stand outside the page (a folded log is not seen). (The "No screenshot available" label stands in the preview's
// place and is left out.)
void expectNoOverlap(ModLauncherPage& page)
{
    QWidget* controls[] = {page.modList,         page.filterEdit,   page.addModButton, page.filesButton,
                           page.tickedCountLabel, page.screenshotView, page.readmePanel, page.launchButton,
                           page.noTagsBox,       page.setModDirButton, page.setGameDirButton, page.backupButton,
                           page.restoreButton,   page.logShownBox,  page.logPanel};
    for (std::size_t i = 0; i < std::size(controls); ++i) {
        if (controls[i]->isHidden())
            continue;
        const QRect place = controls[i]->geometry();
        EXPECT_TRUE(page.rect().contains(place)) << controls[i]->objectName().toStdString() << " leaves the page";
        for (std::size_t j = i + 1; j < std::size(controls); ++j) {
            if (controls[j]->isHidden())
                continue;
            EXPECT_FALSE(place.intersects(controls[j]->geometry()))
                << controls[i]->objectName().toStdString() << " at " << testing::PrintToString(place) << " covers "
                << controls[j]->objectName().toStdString() << " at " << testing::PrintToString(controls[j]->geometry());
        }
    }
}

struct FirstRun {
    FirstRun()
    {
        launcher.player.expectWarning(firstRunWarning);
        launcher.start();
        window().show();
        QApplication::processEvents();
    }
    TLauncher& window() { return *launcher.window; }
    ModLauncherPage& page() { return *launcher.window->modPage; }

    LauncherFixture launcher;
};

TEST(WindowLayout, AtTheFormsSizeEveryControlStandsWhereTheFormPutsIt)
{
    FirstRun run;
    ASSERT_EQ(run.window().size(), QSize(778, 440));
    EXPECT_EQ(run.window().minimumSize(), QSize(778, 440));
    EXPECT_EQ(QFontInfo(run.window().font()).pixelSize(), 12);
    ModLauncherPage& page = run.page();
    const struct {
        QWidget* control;
        QRect form;
    } places[] = {
        {page.modList, {8, 8, 425, 239}}, // the form's 369 rows less the filter's line and the log below it
        {page.filterEdit, {8, 252, 123, 21}}, // the list's own buttons beside it
        {page.addModButton, {135, 251, 70, 23}},
        {page.filesButton, {209, 251, 64, 23}},
        {page.tickedCountLabel, {280, 254, 153, 17}}, // room for ", k shown" while filtered
        {page.logShownBox, {8, 278, 160, 19}},
        {page.logPanel, {8, 299, 425, 78}}, // down to the buttons' row, as the list went
        {page.screenshotView, {440, 8, 329, 247}},
        {page.noScreenshotLabel, {552, 128, 133, 15}},
        {page.readmePanel, {440, 264, 329, 145}},
        {page.launchButton, {8, 384, 57, 25}},
        {page.noTagsBox, {72, 388, 89, 17}},
        {page.setModDirButton, {168, 384, 75, 25}},
        {page.setGameDirButton, {248, 384, 75, 25}},
        {page.backupButton, {328, 384, 49, 25}},
        {page.restoreButton, {384, 384, 51, 25}},
    };
    for (const auto& p : places) {
        SCOPED_TRACE(p.control->objectName().toStdString());
        const QRect now = p.control->geometry();
        EXPECT_EQ(now.topLeft(), p.form.topLeft());
        EXPECT_EQ(now.height(), p.form.height());
        // A caption that needs more room than the form gave grows to the right, never less.
        if (qobject_cast<QCheckBox*>(p.control) != nullptr || qobject_cast<QLabel*>(p.control) == p.control)
            EXPECT_GE(now.width(), p.form.width());
        else
            EXPECT_EQ(now.width(), p.form.width());
    }
    expectNoOverlap(page);
}

TEST(WindowLayout, TheListThePreviewAndTheReadmeGrowAndShrinkingBackLooksAsBefore)
{
    FirstRun run;
    ModLauncherPage& page = run.page();
    const QImage atFormSize = run.window().grab().toImage();
    const QRect list = page.modList->geometry();
    const QRect preview = page.screenshotView->geometry();
    const QRect readme = page.readmePanel->geometry();
    const QRect launch = page.launchButton->geometry();

    resizeTo(run.window(), QSize(778 + 400, 440 + 300));
    // The list takes half of the new width and all of the new height, the preview and the readme
    // the other half of the width and half of the height each; the buttons keep to the bottom.
    EXPECT_EQ(page.modList->geometry(), list.adjusted(0, 0, 200, 300));
    EXPECT_EQ(page.screenshotView->geometry(), preview.adjusted(200, 0, 400, 150));
    EXPECT_EQ(page.readmePanel->geometry(), readme.adjusted(200, 150, 400, 300));
    EXPECT_EQ(page.launchButton->geometry(), launch.translated(0, 300));
    EXPECT_EQ(page.logPanel->geometry().bottom() + 1, page.launchButton->geometry().top() - 7);
    EXPECT_EQ(page.logPanel->height(), 78) << "the log keeps its height: the list takes the growth";
    expectNoOverlap(page);

    // An odd growth does not open or close the gaps between the parts by a pixel.
    resizeTo(run.window(), QSize(778 + 101, 440 + 77));
    EXPECT_EQ(page.screenshotView->geometry().left() - page.modList->geometry().right(),
              preview.left() - list.right());
    EXPECT_EQ(page.readmePanel->geometry().top() - page.screenshotView->geometry().bottom(),
              readme.top() - preview.bottom());
    expectNoOverlap(page);

    // The window cannot get smaller than the form; back at its size it is the form, pixel for pixel.
    resizeTo(run.window(), QSize(500, 300));
    EXPECT_EQ(run.window().size(), QSize(778, 440));
    EXPECT_EQ(run.window().grab().toImage(), atFormSize);
}

TEST(WindowLayout, TheLogFoldsAwayAndGivesItsRoomToTheList)
{
    FirstRun run;
    ModLauncherPage& page = run.page();
    ASSERT_TRUE(showActive(run.window()));
    resizeTo(run.window(), QSize(778 + 100, 440 + 100));
    const QRect list = page.modList->geometry();
    const QRect filter = page.filterEdit->geometry();
    const QRect toggle = page.logShownBox->geometry();
    const QRect log = page.logPanel->geometry();
    ASSERT_TRUE(page.logShownBox->isChecked());
    const QImage unfolded = run.window().grab().toImage();

    // Alt+G, as the box's caption says: the log goes, the list grows down by its room, and the
    // filter's row and the box keep above the buttons.
    press(&run.window(), Qt::Key_G, Qt::AltModifier);
    // The box springs back before it acts, as a button pressed by its letter does.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page.logShownBox->isChecked(); }, 2000));
    EXPECT_TRUE(page.logPanel->isHidden());
    const int room = log.bottom() - toggle.bottom();
    EXPECT_EQ(page.modList->geometry(), list.adjusted(0, 0, 0, room));
    EXPECT_EQ(page.filterEdit->geometry(), filter.translated(0, room));
    EXPECT_EQ(page.logShownBox->geometry().bottom(), log.bottom());
    expectNoOverlap(page);

    // Growing while folded and unfolding again: the log where it was, pixel for pixel.
    resizeTo(run.window(), QSize(778 + 300, 440 + 200));
    resizeTo(run.window(), QSize(778 + 100, 440 + 100));
    click(page.logShownBox);
    EXPECT_TRUE(page.logPanel->isVisible());
    EXPECT_EQ(page.logPanel->geometry(), log);
    EXPECT_EQ(page.modList->geometry(), list);
    page.modList->setFocus(); // where the focus was at the first picture
    QApplication::processEvents();
    EXPECT_EQ(run.window().grab().toImage(), unfolded);
}

TEST(WindowLayout, ALargerDesktopFontScalesTheWholeForm)
{
    const QFont desktop = QApplication::font();
    QFont larger = desktop;
    larger.setPixelSize(18); // half as large again as the form's 12 pixels
    QApplication::setFont(larger);
    struct RestoreFont {
        QFont font;
        ~RestoreFont() { QApplication::setFont(font); }
    } restore{desktop};

    FirstRun run;
    EXPECT_EQ(QFontInfo(run.window().font()).pixelSize(), 18);
    EXPECT_EQ(run.window().minimumSize(), QSize(1167, 660));
    EXPECT_EQ(run.window().size(), QSize(1167, 660));
    ModLauncherPage& page = run.page();
    EXPECT_EQ(page.launchButton->geometry(), QRect(12, 576, 86, 38));
    EXPECT_EQ(page.screenshotView->geometry(), QRect(660, 12, 494, 371));
    expectNoOverlap(page);
}

TEST(WindowLayout, AGrownPreviewDrawsTheScreenshotAtTheBoxsHeightCentred)
{
    LauncherFixture launcher;
    launcher.installGame();
    launcher.backUpGame();
    launcher.rememberString(setting::VK2InstallDir, launcher.gameDir());
    launcher.rememberString(setting::MODDir, launcher.modDir());
    launcher.root.write("Mods/[VK2L]Square/art/file.tex", "square");
    launcher.root.write("Mods/[VK2L]Square/shot.jpg", jpegBytes(400, 400, 0x2080F0));
    TLauncher& window = launcher.start();
    window.show();
    ModLauncherPage& page = *window.modPage;
    select(window, "Square");

    resizeTo(window, QSize(778 + 400, 440 + 200)); // the box: 529 x 347
    const QImage shown = page.screenshotView->pixmap().toImage();
    ASSERT_EQ(shown.size(), page.screenshotView->size());
    ASSERT_EQ(shown.size(), QSize(529, 347));
    // A square 347 pixels high in the middle of 529: bars of 91 pixels at both sides.
    const QColor face = page.palette().color(QPalette::Button);
    const int middleRow = 173;
    EXPECT_EQ(shown.pixelColor(88, middleRow), face);
    EXPECT_EQ(shown.pixelColor(440, middleRow), face);
    for (const int column : {95, 264, 434}) {
        const QColor picture = shown.pixelColor(column, middleRow);
        EXPECT_NEAR(picture.blue(), 0xF0, 8) << column;
        EXPECT_NEAR(picture.red(), 0x20, 8) << column;
    }
}

TEST(WindowPlacementAtStart, TheWindowOpensWhereItWasClosedAndOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(screen, QRect(0, 0, 1280, 1024)) << "the tests' screen (offscreen-screen.json)";
    const struct {
        const char* name;
        QRect closedAt;
        const char* stored;
        QRect opensAt;
        bool frameAtCorner = false; // shown there, its frame is what the screen's corner holds
    } cases[] = {
        {"where it was", {100, 120, 1000, 700}, "100,120,1000,700,0", {100, 120, 1000, 700}},
        {"off the screen's right and bottom: moved in", {900, 800, 800, 500}, "900,800,800,500,0", {480, 524, 800, 500}},
        {"larger than the screen: as large as the screen", {-50, -50, 3000, 2000}, "-50,-50,3000,2000,0",
         {0, 0, 1280, 1024}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LauncherFixture launcher;
        launcher.player.expectWarning(firstRunWarning);
        launcher.start().setGeometry(c.closedAt);
        launcher.close();
        TRegistry key;
        ASSERT_TRUE(key.OpenKey(launcherKey(), false));
        EXPECT_EQ(key.ReadString(setting::WindowPlacement), c.stored);

        // The window shows itself at start-up: the frame around it is known then.
        TLauncher& again = launcher.start();
        const QPoint frame = again.geometry().topLeft() - again.frameGeometry().topLeft();
        EXPECT_EQ(again.geometry(), c.frameAtCorner ? c.opensAt.translated(frame) : c.opensAt);
        launcher.close();
    }

    // A value that is no placement (from another version, edited by hand) opens the window at the
    // form's place, and the start-up goes on.
    LauncherFixture launcher;
    launcher.rememberString(setting::WindowPlacement, "wide");
    launcher.rememberString(setting::MODDir, launcher.modDir());
    TLauncher& window = launcher.start();
    // The form's place is its frame's, as a move() gives it.
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(275, 186));
    EXPECT_EQ(window.size(), QSize(778, 440));
    EXPECT_FALSE(window.state().Initializing);
}

} // namespace
} // namespace vk2l::test
