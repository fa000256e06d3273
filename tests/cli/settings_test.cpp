/*
 * Runs the command-line program's "settings show" and "settings set" against a sample game and
 * checks them against what the settings page would show and save. The fixture installs the game
 * before each of its tests, so they start from the same settings file. Expected results come from
 * a fixed listing or from the settings library working on a second copy of that file, so the
 * program and the page cannot drift apart unnoticed. The last test builds a game without the file
 * itself and so does not use the fixture.
 */
#include "cli_fixture.h"

#include "gamesettings/game_settings.h"
#include "gamesettings/game_setting_rows.h"
#include "sample_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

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
    // A file without two of the entries: the page shows its defaults for them.
    std::string settings = sample::sampleSettings();
    // The sample holds Hz=22050 and FilmGrain=1, both unlike the defaults 44100 and 0, so a value
    // left over from the file would show. If the sample lost one of these lines, find would give
    // npos and erase would throw, which fails the test.
    for (const std::string line : {"Hz=22050\r\n", "FilmGrain=1\r\n"})
        settings.erase(settings.find(line), line.size());
    writeFile(settingsFile(), settings);
    const Finished run = launcher.cli({"settings", "show", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // ordered_json compares its members in sequence, so the later comparison checks the order of
    // the entries as well as their values. A plain json object would sort the keys and hide a
    // wrong order.
    const auto expected = nlohmann::ordered_json::parse(R"({
        "gamePIXX": "1024", "gamePIXY": "768", "gameBPP": "16", "useagpflag": "1", "firstTimeFlag": "0",
        "subtitleMode": "1", "showTutorials": "1", "autoLockOnAttacker": "1", "bloodFlag": "1", "quimbyFlag": "0",
        "GameBrightness": "0.65", "gameRenderShadows": "1", "reflectionFlag": "1", "bumpMapFlag": "1",
        "showVideoOptionsAtStartup": "0", "textureDetail": "0", "Channels": "2", "Bits": "16", "Hz": "44100",
        "AccelEnabled": "1", "MaxSwLatency": "0.3", "Mute": "0", "FilmGrain": "0", "DisplayHudCheat": "1",
        "GodModeCheat": "0", "UnlimitedAmmoCheat": "0", "TimeFactor": "1.5"})");
    // The entries the file holds under the names the page reads; the others show defaults.
    const std::set<std::string> absent = {"Hz", "FilmGrain"};
    const auto shown = nlohmann::ordered_json::parse(run.out);
    nlohmann::ordered_json values;
    // Each shown entry is an object with "value" and "present". The values are gathered into a
    // flat object, in the order shown, so that they can be compared with the expected listing at
    // once.
    for (const auto& [key, entry] : shown.items()) {
        values[key] = entry.at("value");
        EXPECT_EQ(entry.at("present"), !absent.contains(key)) << key;
    }
    EXPECT_EQ(values, expected);

    const Finished text = launcher.cli({"settings", "show"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    // The text form is one key=value line for each entry, with the same values and order as the
    // JSON but without any mark for defaults.
    std::string lines;
    for (const auto& [key, value] : expected.items())
        lines += key + "=" + value.get<std::string>() + "\n";
    EXPECT_EQ(text.out, lines);
}

TEST_F(SettingsTest, SetSavesAllEntriesAsThePagesSaveDoes)
{
    // What the page writes when the player changes the same controls and presses "Save".
    const std::string expectedFile = launcher.root.write("expected.ini", sample::sampleSettings());
    // The expected file is made from the same sample by the library's own load and save, so the
    // comparison covers each byte, untouched entries included.
    GameSettingsValues values = readGameSettings(expectedFile);
    values[gameSettingIndex("Edit1")].text = "1280";
    // The page's controls hold other units than the file: an unticked Stereo is Channels=1,
    // position 25 is MaxSwLatency=0.25 and position 2500 is TimeFactor=2.5.
    values[gameSettingIndex("Stereo")].checked = false;
    values[gameSettingIndex("ScrollBar2")].position = 25;
    values[gameSettingIndex("hz")].text = "48000";
    values[gameSettingIndex("JvScrollBar1")].position = 2500;
    writeGameSettings(expectedFile, values);

    // "channels" is in lower case and MaxSwLatency comes before Hz on purpose: the report must use
    // the entry's own spelling and the order of writing, not those of the arguments.
    const Finished run = launcher.cli(
        {"settings", "set", "gamePIXX=1280", "channels=1", "MaxSwLatency=0.25", "Hz=48000", "TimeFactor=2.5"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(readFile(settingsFile()), readFile(expectedFile));
    // As Save, it writes all 27 entries: it names those whose text it changed or added, in the
    // order it writes them.
    EXPECT_EQ(run.out, "Morva.ini updated.\n" + nativeSeparators(settingsFile()) + "\n"
                       "gamePIXX=1280 (was \"1024\")\n"
                       "Channels=1 (was \"2\")\n"
                       "Hz=48000 (was \"22050\")\n"
                       "MaxSwLatency=0.25 (was \"0.3\")\n"
                       "TimeFactor=2.5 (was \"1.5\")\n"
                       "The other 22 entries were written as they were.\n");

    // The value is the one just saved, so no entry changes its text; the file still counts as
    // updated because all entries are written again.
    const Finished again = launcher.cli({"settings", "set", "hz=48000"});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.out, "Morva.ini updated.\n" + nativeSeparators(settingsFile()) + "\n"
                         "All 27 entries were written as they were.\n");
}

TEST_F(SettingsTest, AValueThePageCannotProduceIsRefusedAndNothingIsWritten)
{
    const std::string before = readFile(settingsFile());
    // Where a good assignment stands beside a bad one, before or after it, the good one must not
    // reach the file: all are checked before anything is written. 0.125 is within range but
    // between two steps of 0.01, and Stereo is the name of a control, not of an entry.
    const struct {
        std::vector<std::string> assignments;
        const char* err;
    } cases[] = {
        {{"gameBPP=7"}, "gameBPP takes 16 or 32, not \"7\""},
        {{"gamePIXX=1280", "gamePIXX=-5"}, "gamePIXX takes a whole number from 1 to 9999, not \"-5\""},
        {{"gamePIXY=tall", "gamePIXX=1280"}, "gamePIXY takes a whole number from 1 to 9999, not \"tall\""},
        {{"Hz=garbage"}, "Hz takes a whole number of hertz, such as 11025, 22050 or 44100, not \"garbage\""},
        {{"Hz="}, "Hz takes a whole number of hertz, such as 11025, 22050 or 44100, not \"\""},
        {{"GameBrightness=1.5"}, "GameBrightness takes a number from 0 to 1 in steps of 0.01, not \"1.5\""},
        {{"GameBrightness=0.125"}, "GameBrightness takes a number from 0 to 1 in steps of 0.01, not \"0.125\""},
        {{"TimeFactor=-1"}, "TimeFactor takes a number from 0 to 10 in steps of 0.001, not \"-1\""},
        {{"Stereo=1"}, "There is no setting \"Stereo\": \"vk2l-cli settings show\" names them all"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.assignments.back());
        std::vector<std::string> arguments = {"settings", "set"};
        arguments.insert(arguments.end(), c.assignments.begin(), c.assignments.end());
        const Finished run = launcher.cli(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        // Only the start of the message is compared, so text after it does not matter.
        EXPECT_TRUE(run.err.starts_with(c.err)) << run.err;
    }
    // Compared once after all the cases, since no case may have changed the file.
    EXPECT_EQ(readFile(settingsFile()), before);
}

TEST(SettingsWithoutFile, NothingIsShownOrWritten)
{
    CliFixture launcher;
    sample::GameOptions game;
    game.settingsFile = false;
    sample::makeGame(launcher.gameDir(), game);
    // The program finds the game through this stored folder. It is set here so that the missing
    // file is the only thing wrong.
    launcher.rememberString("VK2InstallDir", launcher.gameDir());
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"settings", "show", "--json"}, {"settings", "set", "gamePIXX=1024"}}) {
        const Finished run = launcher.cli(arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "Velkaranth 2 directory not set?\n" + nativeSeparators(launcher.gameDir() + "/system/morva.ini") + "\n");
    }
    // A "set" that created the file would leave one here, though the game came without it.
    EXPECT_FALSE(fs::exists(launcher.gameDir() + "/system/morva.ini"));
}

} // namespace
} // namespace vk2l::test
