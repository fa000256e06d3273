#include "app/configuration_page.h"
#include "launch/launcher_settings.h"
#include "launcher_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace vk2l::test {
namespace {

// The launcher started on a game folder whose settings file holds what the test gives.
class ConfigurationPageTest : public testing::Test {
protected:
    TLauncher& startWithSettings(const std::string* settingsFile)
    {
        launcher.installGame();
        launcher.root.write("Launcher/language.backup", "POD3"); // no backup warning
        if (settingsFile != nullptr)
            launcher.root.write("Game/system/morva.ini", *settingsFile);
        launcher.rememberString(setting::VK2InstallDir, launcher.gameDir());
        TLauncher& window = launcher.start();
        page = window.TabSheet2;
        return window;
    }

    std::string settingsFile() const { return launcher.root.read("Game/system/morva.ini"); }
    std::string settingsPath() const { return launcher.gameDir() + "/system/morva.ini"; }

    LauncherFixture launcher;
    ConfigurationPage* page = nullptr;
};

TEST_F(ConfigurationPageTest, WithoutASettingsFileThePageKeepsTheFormsValues)
{
    TLauncher& window = startWithSettings(nullptr);
    EXPECT_EQ(page->Edit1->text(), "800");
    EXPECT_EQ(page->Edit2->text(), "600");
    EXPECT_EQ(page->ComboBox1->currentText(), "32");
    EXPECT_EQ(page->hz->currentText(), "44100");
    EXPECT_FALSE(page->Stereo->isChecked());
    EXPECT_FALSE(page->textureDetail->isChecked());
    EXPECT_EQ(page->ScrollBar1->value(), 0);
    EXPECT_EQ(page->JvScrollBar1->value(), 0);
    EXPECT_EQ(page->Label6->text(), "Brightness");
    EXPECT_EQ(page->Label8->text(), "Maximum software latency");
    EXPECT_EQ(page->Label2->text(), "Timefactor");

    // "Reload" says so; "Save" does nothing at all and never creates the file.
    launcher.player.expectError("Velkaranth 2 directory not set?");
    page->Button6->click();
    page->Button7->click();
    EXPECT_FALSE(std::filesystem::exists(settingsPath()));
    (void)window;
}

TEST_F(ConfigurationPageTest, StartUpLoadsTheFileAndTheLabelsFollowTheBars)
{
    const std::string file = "[Graphics]\r\ngamePIXX=1024\r\nGameBrightness=0\r\n[sound]\r\nmaxswlatency=0.3\r\n";
    startWithSettings(&file);
    EXPECT_EQ(page->Edit1->text(), "1024");
    EXPECT_EQ(page->ScrollBar2->value(), 30);
    EXPECT_EQ(page->Label8->text(), "Maximum software latency : 0.300");
    EXPECT_EQ(page->JvScrollBar1->value(), 1000);
    EXPECT_EQ(page->Label2->text(), "Timefactor : 1.000");
    // A brightness of 0 leaves the bar where it was, so its label keeps the form's caption.
    EXPECT_EQ(page->ScrollBar1->value(), 0);
    EXPECT_EQ(page->Label6->text(), "Brightness");

    page->ScrollBar1->setValue(80);
    EXPECT_EQ(page->Label6->text(), "Brightness : 80%");
    page->JvScrollBar1->setValue(2500);
    page->Button8->click();
    EXPECT_EQ(page->JvScrollBar1->value(), 1000);
    EXPECT_EQ(page->Label2->text(), "Timefactor : 1.000");
}

TEST_F(ConfigurationPageTest, SaveWritesWhatThePageShowsAndALoadedFileComesBackUnchanged)
{
    const std::string file = "; written by hand\n[GRAPHICS]\ngamepixx=640\nGameBrightness=1.5\n\n[Network]\nport=4000\n";
    startWithSettings(&file);
    page->hz->setCurrentText("48000");
    page->Edit2->setText("-1");
    launcher.player.expectInformation("Morva.ini updated.");
    page->Button7->click();

    const std::string saved = settingsFile();
    const std::string untouchedStart = "; written by hand\n[GRAPHICS]\ngamepixx=640\n";
    EXPECT_EQ(saved.substr(0, untouchedStart.size()), untouchedStart);
    EXPECT_NE(saved.find("\n\n[Network]\nport=4000\n"), std::string::npos);
    EXPECT_NE(saved.find("GameBrightness=1\n"), std::string::npos);
    EXPECT_NE(saved.find("gamePIXY=-1\r\n"), std::string::npos);
    EXPECT_NE(saved.find("Hz=48000\r\n"), std::string::npos);
    EXPECT_NE(saved.find("[cheats]\r\nDisplayHudCheat=0\r\n"), std::string::npos);

    // Reload and save again: a file the launcher wrote stays byte for byte the same.
    page->Button6->click();
    launcher.player.expectInformation("Morva.ini updated.");
    page->Button7->click();
    EXPECT_EQ(settingsFile(), saved);
}

TEST_F(ConfigurationPageTest, SaveStopsAtTheFirstErrorAndDoesNotClaimSuccess)
{
    const std::string file = "[graphics]\r\ngamePIXX=800\r\n";
    startWithSettings(&file);
    page->Edit1->setText("");
    launcher.player.expectError("'' is not a valid integer value");
    page->Button7->click();
    EXPECT_EQ(settingsFile(), file);

    page->Edit1->setText("1280");
    ::chmod(settingsPath().c_str(), 0444);
    launcher.player.expectError("Unable to write to " + launcher.gameDir() + "/system/morva.ini");
    page->Button7->click();
    EXPECT_EQ(settingsFile(), file);
}

} // namespace
} // namespace vk2l::test
