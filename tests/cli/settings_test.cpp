#include "cli_fixture.h"

#include "gamesettings/game_settings.h"
#include "gamesettings/game_setting_rows.h"
#include "sample_game.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vk2l::test {
namespace {

namespace fs = std::filesystem;

class SettingsTest : public testing::Test {
protected:
    void SetUp() override { launcher.installGame(); }

    std::string settingsFile() const { return launcher.gameDir() + "/system/morva.ini"; }

    CliFixture launcher;
};

TEST_F(SettingsTest, ShowsTheEntriesAsThePageLoadsThemInItsOrder)
{
    const Finished run = launcher.cli({"settings", "show", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto expected = nlohmann::ordered_json::parse(R"({
        "gamePIXX": "1024", "gamePIXY": "768", "gameBPP": "16", "useagpflag": "1", "firstTimeFlag": "0",
        "subtitleMode": "1", "showTutorials": "1", "autoLockOnAttacker": "1", "bloodFlag": "1", "quimbyFlag": "0",
        "GameBrightness": "0.65", "gameRenderShadows": "1", "reflectionFlag": "1", "bumpMapFlag": "1",
        "showVideoOptionsAtStartup": "0", "textureDetail": "0", "Channels": "2", "Bits": "16", "Hz": "22050",
        "AccelEnabled": "1", "MaxSwLatency": "0.3", "Mute": "0", "FilmGrain": "1", "DisplayHudCheat": "1",
        "GodModeCheat": "0", "UnlimitedAmmoCheat": "0", "TimeFactor": "1.5"})");
    EXPECT_EQ(nlohmann::ordered_json::parse(run.out), expected);

    const Finished text = launcher.cli({"settings", "show"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    std::string lines;
    for (const auto& [key, value] : expected.items())
        lines += key + "=" + value.get<std::string>() + "\n";
    EXPECT_EQ(text.out, lines);
}

TEST_F(SettingsTest, SetSavesAllEntriesAsThePagesSaveDoes)
{
    // What the page writes when the player changes the same controls and presses "Save".
    const std::string expectedFile = launcher.root.write("expected.ini", sample::sampleSettings());
    GameSettingsValues values = readGameSettings(expectedFile);
    values[gameSettingIndex("Edit1")].text = "1280";
    values[gameSettingIndex("Stereo")].checked = false;
    values[gameSettingIndex("ScrollBar2")].position = 25;
    values[gameSettingIndex("hz")].text = "48000";
    values[gameSettingIndex("JvScrollBar1")].position = 2500;
    writeGameSettings(expectedFile, values);

    const Finished run = launcher.cli(
        {"settings", "set", "gamePIXX=1280", "channels=1", "MaxSwLatency=0.25", "Hz=48000", "TimeFactor=2.5"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Morva.ini updated.\n");
    EXPECT_EQ(readFile(settingsFile()), readFile(expectedFile));
}

TEST_F(SettingsTest, AResolutionThatIsNoNumberStopsTheSaveWhereThePageStops)
{
    writeFile(settingsFile(), "[Graphics]\r\ngamePIXX=1024\r\ngamePIXY=768\r\n");
    const Finished run = launcher.cli({"settings", "set", "gamePIXX=1280", "gamePIXY=tall"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "'tall' is not a valid integer value\n");
    // The entry before it is written; none after it ("GameBrightness", which the file lacks, is not added).
    const std::string file = readFile(settingsFile());
    EXPECT_NE(file.find("gamePIXX=1280\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("gamePIXY=768\r\n"), std::string::npos) << file;
    EXPECT_EQ(file.find("GameBrightness"), std::string::npos) << file;
}

TEST(SettingsWithoutFile, NothingIsShownOrWritten)
{
    CliFixture launcher;
    sample::GameOptions game;
    game.settingsFile = false;
    sample::makeGame(launcher.gameDir(), game);
    launcher.rememberString("VK2InstallDir", launcher.gameDir());
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"settings", "show", "--json"}, {"settings", "set", "gamePIXX=1024"}}) {
        const Finished run = launcher.cli(arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "Velkaranth 2 directory not set?\n");
    }
    EXPECT_FALSE(fs::exists(launcher.gameDir() + "/system/morva.ini"));
}

} // namespace
} // namespace vk2l::test
