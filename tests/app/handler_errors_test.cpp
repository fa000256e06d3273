// An error that ends a handler is shown once, in an error box, at the boundary between Qt and the
// handler that Qt started; the window goes on. A handler that another one calls as a plain call
// (a bar's change handler when code sets the bar) passes its error on to its caller.
#include "app/configuration_page.h"
#include "app/mod_launcher_page.h"
#include "launch/launcher_settings.h"
#include "launcher_fixture.h"
#include "platform/errors/launcher_error.h"
#include "player_input.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace vk2l::test {
namespace {

const std::string failure = "The label cannot be written.";

// The launcher on a game folder whose settings file sets all three bars and a box after the
// brightness, created but not started up yet; failing: the bar whose change handler fails.
class HandlerErrorTest : public testing::Test {
protected:
    TLauncher& window(QScrollBar* ConfigurationPage::*failing = nullptr)
    {
        launcher.installGame();
        launcher.backUpGame();
        launcher.root.write("Game/system/morva.ini", "[Graphics]\r\ngamePIXX=1024\r\nGameBrightness=0.5\r\n"
                                                     "gamerendershadows=1\r\n[sound]\r\nmaxswlatency=0.25\r\n"
                                                     "[Cheats]\r\nTimeFactor=1.5\r\n");
        launcher.rememberString(setting::VK2InstallDir, launcher.gameDir());
        TLauncher& created = launcher.create();
        page = created.configurationPage;
        if (failing != nullptr)
            failWith(page->*failing);
        return created;
    }

    void failWith(QScrollBar* failing)
    {
        launcher.window->barChangeProbe = [failing](QScrollBar* bar) {
            if (bar == failing)
                throw LauncherError(failure);
        };
    }
    void stopFailing() { launcher.window->barChangeProbe = nullptr; }

    // The window goes on: the player's next action works and is answered as usual.
    void expectTheWindowGoesOn()
    {
        stopFailing();
        launcher.player.expectInformation("Morva.ini updated.");
        page->saveButton->click();
        launcher.player.verifyDone();
    }

    LauncherFixture launcher;
    ConfigurationPage* page = nullptr;
};

TEST_F(HandlerErrorTest, ResetToOneFailingInTheBarsHandlerIsShownOnce)
{
    TLauncher& launcherWindow = window();
    launcherWindow.startUp();
    launcherWindow.pages->setCurrentIndex(1);
    ASSERT_TRUE(showActive(launcherWindow));
    failWith(page->timeFactorBar);

    launcher.player.expectError(failure);
    click(page->resetTimeFactorButton);
    launcher.player.verifyDone(); // a second box would have failed as unexpected
    EXPECT_EQ(page->timeFactorBar->value(), 1000);
    EXPECT_EQ(page->timeFactorLabel->text(), "Timefactor : 1.500"); // the handler ended before the label
    expectTheWindowGoesOn();
}

TEST_F(HandlerErrorTest, ABarThePlayerMovesFailingInItsHandlerIsShownOnce)
{
    TLauncher& launcherWindow = window();
    launcherWindow.startUp();
    launcherWindow.pages->setCurrentIndex(1);
    ASSERT_TRUE(showActive(launcherWindow));
    failWith(page->latencyBar);

    click(page->latencyBar, handleCentre(page->latencyBar));
    ASSERT_TRUE(page->latencyBar->hasFocus());
    launcher.player.expectError(failure);
    press(&launcherWindow, Qt::Key_Right);
    launcher.player.verifyDone();
    EXPECT_EQ(page->latencyBar->value(), 26);
    EXPECT_EQ(page->latencyLabel->text(), "Maximum software latency : 0.250");

    stopFailing();
    press(&launcherWindow, Qt::Key_Right);
    EXPECT_EQ(page->latencyLabel->text(), "Maximum software latency : 0.270");
    expectTheWindowGoesOn();
}

TEST_F(HandlerErrorTest, ReloadEndsAtTheBarWhoseHandlerFails)
{
    TLauncher& launcherWindow = window();
    launcherWindow.startUp();
    launcher.root.write("Game/system/morva.ini", "[Graphics]\r\ngamePIXX=1280\r\nGameBrightness=0.9\r\n"
                                                 "gamerendershadows=0\r\n[sound]\r\nmaxswlatency=0.4\r\n");
    failWith(page->brightnessBar);

    launcher.player.expectError(failure);
    page->reloadButton->click();
    launcher.player.verifyDone();
    EXPECT_EQ(page->widthEdit->text(), "1280");   // loaded before the brightness
    EXPECT_EQ(page->brightnessBar->value(), 90); // set, then its handler failed
    EXPECT_EQ(page->brightnessLabel->text(), "Brightness : 50%");
    EXPECT_TRUE(page->gameRenderShadows->isChecked()); // after it: not loaded
    EXPECT_EQ(page->latencyBar->value(), 25);
    expectTheWindowGoesOn();
}

TEST_F(HandlerErrorTest, ABarHandlerFailingDuringStartUpEndsStartUpThere)
{
    TLauncher& launcherWindow = window(&ConfigurationPage::brightnessBar);
    launcher.player.expectError(failure);
    launcherWindow.startUp();
    launcher.player.verifyDone();

    EXPECT_EQ(page->widthEdit->text(), "1024");
    EXPECT_FALSE(page->gameRenderShadows->isChecked());
    EXPECT_EQ(page->latencyBar->value(), 0);
    // The steps after the settings page's load never ran.
    EXPECT_FALSE(launcherWindow.modPage->restoreButton->isEnabled());
    EXPECT_TRUE(launcherWindow.state().Initializing);
    expectTheWindowGoesOn();
}

} // namespace
} // namespace vk2l::test
