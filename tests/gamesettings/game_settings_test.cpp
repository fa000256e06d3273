/*
 * Checks how the game's settings file is turned into the values of the page's controls and back.
 * Most tests write a small file into a temporary folder, load it with readGameSettings, perhaps
 * change a control, save with writeGameSettings and then compare the file or its entries. The row
 * table links each control to its section and key, and gameSettingIndex gives the shared position
 * in that table and in the values. The expected texts pin down exact bytes, including line ends,
 * key spelling and the order of entries.
 */
#include "gamesettings/game_settings.h"
#include "gamesettings/ini_file.h"
#include "platform/errors/launcher_error.h"
#include "sample_game.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vk2l {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// What a control shows, as one text: an edit's text, "ticked" / "unticked", a bar's position.
std::string shown(const GameSettingsValues& values, const char* control)
{
    // The same index serves the row table and the values, so both must keep one order.
    const std::size_t i = gameSettingIndex(control);
    switch (gameSettingRows()[i].kind) {
    case SettingControl::Number:
    case SettingControl::Text:
        return values[i].text;
    case SettingControl::Bar:
        return std::to_string(values[i].position);
    default:
        return values[i].checked ? "ticked" : "unticked";
    }
}

// The reference points into values, so a test can change one control in place before it saves.
SettingValue& valueOf(GameSettingsValues& values, const char* control) { return values[gameSettingIndex(control)]; }

// The four sections as "Save" writes them into a file that has none of them, with the defaults.
const std::string graphicsWithDefaults = "[graphics]\r\ngamePIXX=800\r\ngamePIXY=600\r\ngameBPP=32\r\nuseagpflag=0\r\n"
                                         "firstTimeFlag=0\r\nsubtitleMode=0\r\nshowTutorials=0\r\nautoLockOnAttacker=0\r\n"
                                         "bloodFlag=0\r\nquimbyFlag=0\r\nGameBrightness=0.8\r\ngameRenderShadows=0\r\n"
                                         "reflectionFlag=0\r\nbumpMapFlag=0\r\nshowVideoOptionsAtStartup=0\r\ntextureDetail=1\r\n";
// The entries stand in the order of saving, in which Mute comes before MaxSwLatency. Other tests
// cut pieces out of these texts by searching for a key, so the order matters there too.
const std::string soundWithDefaults = "[sound]\r\nChannels=2\r\nBits=16\r\nHz=44100\r\nAccelEnabled=1\r\nMute=1\r\nMaxSwLatency=0.5\r\n";
const std::string hdrWithDefaults = "[HDR]\r\nFilmGrain=0\r\n";
const std::string cheatsWithDefaults = "[cheats]\r\nDisplayHudCheat=0\r\nGodModeCheat=0\r\nUnlimitedAmmoCheat=0\r\nTimeFactor=1\r\n";

TEST(GameSettings, AFileWithoutTheEntriesLoadsTheDefaultsAndSavesThemAll)
{
    TempFolder folder;
    // A section the launcher does not know. It must stay byte for byte at the start of the file,
    // with the new sections added behind it.
    const std::string unrelated = "; the game's network settings\r\n[Network]\r\nport=4000\r\n";
    const std::string path = folder.write("morva.ini", unrelated);
    const GameSettingsValues values = readGameSettings(path);

    // Ticked does not always stand for 1 in the file: a ticked Stereo is Channels=2 and a ticked
    // S16Bit is Bits=16. The bars hold whole steps, so brightness 0.8 is 80, latency 0.5 is 50 and
    // time factor 1 is 1000.
    const struct {
        const char* control;
        const char* expected;
    } expectations[] = {
        {"Edit1", "800"},           {"Edit2", "600"},         {"ComboBox1", "32"},
        {"useAGPFlag", "unticked"}, {"textureDetail", "ticked"}, {"Stereo", "ticked"},
        {"S16Bit", "ticked"},       {"hz", "44100"},          {"AccelEnabled", "ticked"},
        {"Mute", "ticked"},         {"FilmGrainCheckBox", "unticked"}, {"DisplayHudCheat", "unticked"},
        {"GodModeCheat", "unticked"}, {"UnlimitedAmmoCheat", "unticked"}, {"ScrollBar1", "80"},
        {"ScrollBar2", "50"},       {"JvScrollBar1", "1000"},
    };
    for (const auto& e : expectations)
        EXPECT_EQ(shown(values, e.control), e.expected) << e.control;
    // The labels turn a bar's position back into what the player reads: 80 becomes 80%, 50 becomes
    // 0.500 and 1000 becomes 1.000.
    EXPECT_EQ(brightnessLabel(values[gameSettingIndex("ScrollBar1")].position), "Brightness : 80%");
    EXPECT_EQ(latencyLabel(values[gameSettingIndex("ScrollBar2")].position), "Maximum software latency : 0.500");
    EXPECT_EQ(timeFactorLabel(values[gameSettingIndex("JvScrollBar1")].position), "Timefactor : 1.000");

    writeGameSettings(path, values);
    EXPECT_EQ(test::readFile(path), unrelated + graphicsWithDefaults + soundWithDefaults + hdrWithDefaults + cheatsWithDefaults);
}

TEST(GameSettings, LoadShowsEachEntryAsItsControlDoesAndSaveWritesItBack)
{
    // Brightness is limited to 100 and rounded, with a half going to the even step: 0.125 gives 12
    // and 0.135 gives 14. Latency drops the rest instead, so 0.299 gives 29. Text that is no
    // number gives the default, and $ starts a hexadecimal number, so $400 is 1024. A box is
    // ticked by its one matching value only: useagpflag=2 and channels=4 both load as unticked and
    // are saved as 0 and 1. Section and key names match in any letter case.
    const struct {
        const char* file;
        const char* control;
        const char* shows;
        const char* written; // the entry after "Save"
    } cases[] = {
        {"[Graphics]\r\nGameBrightness=1.5\r\n", "ScrollBar1", "100", "1"},
        {"[Graphics]\r\nGameBrightness=0.125\r\n", "ScrollBar1", "12", "0.12"},
        {"[Graphics]\r\nGameBrightness=0.135\r\n", "ScrollBar1", "14", "0.14"},
        {"[Graphics]\r\nGameBrightness=dim\r\n", "ScrollBar1", "80", "0.8"},
        {"[sound]\r\nmaxswlatency=0.3\r\n", "ScrollBar2", "30", "0.3"},
        {"[sound]\r\nmaxswlatency=0.299\r\n", "ScrollBar2", "29", "0.29"},
        {"[sound]\r\nmaxswlatency=0.25\r\n", "ScrollBar2", "25", "0.25"},
        {"[sound]\r\nmaxswlatency=\r\n", "ScrollBar2", "50", "0.5"},
        {"[Cheats]\r\nTimeFactor=1.5\r\n", "JvScrollBar1", "1500", "1.5"},
        {"[Cheats]\r\nTimeFactor=0\r\n", "JvScrollBar1", "0", "0"},
        {"[Graphics]\r\nuseagpflag=1\r\n", "useAGPFlag", "ticked", "1"},
        {"[Graphics]\r\nuseagpflag=2\r\n", "useAGPFlag", "unticked", "0"},
        {"[Graphics]\r\ntexturedetail=0\r\n", "textureDetail", "unticked", "0"},
        {"[Graphics]\r\ntexturedetail=yes\r\n", "textureDetail", "ticked", "1"},
        {"[Sound]\r\nchannels=1\r\n", "Stereo", "unticked", "1"},
        {"[Sound]\r\nchannels=4\r\n", "Stereo", "unticked", "1"},
        {"[Sound]\r\nbits=8\r\n", "S16Bit", "unticked", "8"},
        {"[Sound]\r\nbits=24\r\n", "S16Bit", "unticked", "8"},
        {"[Sound]\r\nbits=$10\r\n", "S16Bit", "ticked", "16"},
        {"[sound]\r\nhz=\r\n", "hz", "", ""}, // present but empty empties the box
        {"[sound]\r\nhz= 48000 \r\n", "hz", "48000", "48000"},
        {"[sound]\r\nhz=fast\r\n", "hz", "fast", "fast"},
        {"[Graphics]\r\ngamePIXX=abc\r\n", "Edit1", "800", "800"},
        {"[Graphics]\r\ngamePIXX=$400\r\n", "Edit1", "1024", "1024"},
        {"[Graphics]\r\ngamePIXX=-1\r\n", "Edit1", "-1", "-1"},
        {"[GRAPHICS]\r\nGAMEPIXY=768\r\n", "Edit2", "768", "768"},
        {"[hdr]\r\nfilmgrain=1\r\n", "FilmGrainCheckBox", "ticked", "1"},
        {"[Cheats]\r\nGODMODECHEAT=1\r\n", "GodModeCheat", "ticked", "1"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const std::string path = folder.write("morva.ini", c.file);
        const GameSettingsValues values = readGameSettings(path);
        EXPECT_EQ(shown(values, c.control), c.shows) << c.file;
        writeGameSettings(path, values);
        const GameSettingRow& row = gameSettingRows()[gameSettingIndex(c.control)];
        // "<missing>" tells an entry that is not there from one that is there but empty, as the
        // case of the empty hz needs.
        EXPECT_EQ(TIniFile(path).ReadString(row.writeSection, row.writeKey, "<missing>"), c.written) << c.file;
    }
}

TEST(GameSettings, SaveWritesWhatThePlayerTyped)
{
    // The values are given as text, ticked state and position, and each control uses only its own
    // part. Numbers are written in plain decimal form, so " +768" becomes 768 and $10 becomes 16,
    // while hz is free text and keeps what was typed. Positions become fractions: 5 is brightness
    // 0.05, 500 is latency 5 and 1 is time factor 0.001.
    const struct {
        const char* control;
        SettingValue value;
        const char* written; // as the file holds it
    } cases[] = {
        {"hz", {"48000"}, "48000"}, // not one of the box's items
        // In quotes, so that the game and the next load read the text as typed, not trimmed.
        {"hz", {"  44100x"}, "\"  44100x\""},
        {"hz", {"'22050'"}, "\"'22050'\""},
        {"Edit1", {"-1"}, "-1"},
        {"Edit2", {" +768"}, "768"},
        {"ComboBox1", {"$10"}, "16"},
        {"Stereo", {"", false}, "1"},
        {"S16Bit", {"", false}, "8"},
        {"Mute", {"", false}, "0"},
        {"ScrollBar1", {"", false, 5}, "0.05"},
        {"ScrollBar2", {"", false, 500}, "5"},
        {"JvScrollBar1", {"", false, 1}, "0.001"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const std::string path = folder.write("morva.ini", "");
        GameSettingsValues values = readGameSettings(path);
        // Replaces the whole value, so the parts the case leaves out go back to their initial
        // state and not to what was loaded.
        valueOf(values, c.control) = c.value;
        writeGameSettings(path, values);
        const GameSettingRow& row = gameSettingRows()[gameSettingIndex(c.control)];
        // Searches the raw file, because the quotes around a text are part of what is checked. The
        // line break before the key keeps it from matching the end of a longer key; a section
        // header always comes first, so there is one to find.
        EXPECT_NE(test::readFile(path).find(std::string("\r\n") + row.writeKey + "=" + c.written + "\r\n"), std::string::npos) << c.control;
    }
}

TEST(GameSettings, EntriesSpelledOtherwiseAreOverwrittenInPlace)
{
    TempFolder folder;
    // Known keys in odd letter case, blanks around an equals sign, an unknown entry, a blank line
    // between sections and one section with bare LF ends: each must survive the save or change in
    // one defined way.
    const std::string path = folder.write("morva.ini", "; settings\r\n"
                                                       "[GRAPHICS]\r\n"
                                                       "GAMEPIXX=640\r\n"
                                                       "GamePixY = 480\r\n"
                                                       "Extra=keep\r\n"
                                                       "\r\n"
                                                       "[SOUND]\n"
                                                       "CHANNELS=1\n"
                                                       "[Cheats]\r\n"
                                                       "timefactor=2.5\r\n");
    GameSettingsValues values = readGameSettings(path);
    EXPECT_EQ(shown(values, "Edit1"), "640");
    EXPECT_EQ(shown(values, "Stereo"), "unticked");
    valueOf(values, "Edit1").text = "1024";
    writeGameSettings(path, values);

    // These are the entries the file lacks. gamePIXX, gamePIXY and Channels stand at the start of
    // their default texts and are cut off there; TimeFactor is the last line of its text and is
    // cut off at the end.
    std::string graphicsKeys = graphicsWithDefaults.substr(graphicsWithDefaults.find("gameBPP"));
    std::string soundKeys = soundWithDefaults.substr(soundWithDefaults.find("Bits"));
    std::string cheatKeys = cheatsWithDefaults.substr(cheatsWithDefaults.find("DisplayHud"));
    cheatKeys.erase(cheatKeys.find("TimeFactor"));
    // An existing entry keeps its place and spelling, and only the blanks around its equals sign
    // go. New entries follow the last entry of their section, before the blank line, and end in
    // CRLF even in the section that uses LF. The missing HDR section goes to the very end.
    EXPECT_EQ(test::readFile(path), "; settings\r\n"
                                    "[GRAPHICS]\r\n"
                                    "GAMEPIXX=1024\r\n"
                                    "GamePixY=480\r\n"
                                    "Extra=keep\r\n"
                                        + graphicsKeys
                                        + "\r\n"
                                          "[SOUND]\n"
                                          "CHANNELS=1\n"
                                        + soundKeys
                                        + "[Cheats]\r\n"
                                          "timefactor=2.5\r\n"
                                        + cheatKeys + hdrWithDefaults);
}

TEST(GameSettings, AMissingCheatsSectionIsAddedAtTheEnd)
{
    TempFolder folder;
    std::string withoutCheats = graphicsWithDefaults + soundWithDefaults + hdrWithDefaults;
    // Takes off the final CRLF. A header simply appended would then run on in the same line as
    // FilmGrain=0.
    withoutCheats.erase(withoutCheats.size() - 2); // no final line break
    const std::string path = folder.write("morva.ini", withoutCheats);
    writeGameSettings(path, readGameSettings(path));
    // The save must supply the missing line break before the new section and leave all text before
    // it as it was.
    EXPECT_EQ(test::readFile(path), withoutCheats + "\r\n" + cheatsWithDefaults);
}

TEST(GameSettings, AnInvalidNumberStopsTheSaveAfterTheEntriesBeforeIt)
{
    // The old values 1, 2 and 3 differ from the new 10, 20 and 30, so the file shows exactly how
    // far each save got.
    const std::string before = "[graphics]\r\ngamePIXX=1\r\ngamePIXY=2\r\ngameBPP=3\r\n";
    const struct {
        const char* control;
        const char* text;
        const char* after;
    } cases[] = {
        {"Edit1", "", "[graphics]\r\ngamePIXX=1\r\ngamePIXY=2\r\ngameBPP=3\r\n"},
        {"Edit2", "12a", "[graphics]\r\ngamePIXX=10\r\ngamePIXY=2\r\ngameBPP=3\r\n"},
        {"ComboBox1", "3 2", "[graphics]\r\ngamePIXX=10\r\ngamePIXY=20\r\ngameBPP=3\r\n"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const std::string path = folder.write("morva.ini", before);
        GameSettingsValues values = readGameSettings(path);
        valueOf(values, "Edit1").text = "10";
        valueOf(values, "Edit2").text = "20";
        valueOf(values, "ComboBox1").text = "30";
        // Set after the three good texts, so that it replaces the one of the control under test.
        valueOf(values, c.control).text = c.text;
        try {
            // Entries are written one after another and those already written stay. With a bad
            // Edit2, gamePIXX is already 10 while gamePIXY and gameBPP keep 2 and 3, and no later
            // entry or section is added.
            writeGameSettings(path, values);
            ADD_FAILURE() << c.control << ": no error";
        } catch (const LauncherError& error) {
            // The message quotes the text as typed, even when it is empty.
            EXPECT_EQ(std::string(error.what()), "'" + std::string(c.text) + "' is not a valid integer value");
        }
        EXPECT_EQ(test::readFile(path), c.after) << c.control;
    }
}

TEST(GameSettings, AReadOnlyFileIsNotWritten)
{
    TempFolder folder;
    const std::string file = folder.write("system/morva.ini", "[graphics]\r\ngamePIXX=640\r\n");
    // Takes the write permission from everyone, so the file can still be loaded but not saved.
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write, fs::perm_options::remove);
    const std::filesystem::path path = gameSettingsFile(folder.path());
    try {
        writeGameSettings(path, readGameSettings(path));
        ADD_FAILURE() << "no error";
    } catch (const LauncherError& error) {
        // The error must name the file by its full path, so the player knows which one to unlock.
        EXPECT_EQ(std::string(error.what()), "Unable to write to " + folder / "system/morva.ini");
    }
    // Unlike a bad number, this stops the save before its first entry.
    EXPECT_EQ(test::readFile(file), "[graphics]\r\ngamePIXX=640\r\n");
}

TEST(GameSettings, TheGamesFileIsFoundInAnyLetterCase)
{
    TempFolder folder;
    // Folder and file are both spelled unlike the usual system/morva.ini, which matters where file
    // names are case-sensitive.
    const std::string file = folder.write("System/MORVA.INI", "[graphics]\r\ngamePIXX=1280\r\n");
    const std::filesystem::path path = gameSettingsFile(folder.path());
    GameSettingsValues values = readGameSettings(path);
    EXPECT_EQ(shown(values, "Edit1"), "1280");
    valueOf(values, "Edit1").text = "1600";
    writeGameSettings(path, values);
    // Reads through the original path, so the new value must have gone into the existing file.
    EXPECT_EQ(TIniFile(file).ReadInteger("graphics", "gamePIXX", 0), 1600);
    // One entry in each folder means that the save made no second "system" folder and no second
    // morva.ini beside the player's own.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "System"), fs::directory_iterator()), 1);
}

TEST(GameSettings, ASaveOfWhatWasLoadedChangesNothing)
{
    TempFolder folder;
    // A file the player edited by hand: odd spellings and blanks, LF lines, values the bars
    // cannot show exactly, entries the launcher does not know.
    const std::string path = folder.write("morva.ini", "[Graphics]\n"
                                                       " gamepixx = $500\n"
                                                       "GameBrightness=0.135\n"
                                                       "texturedetail=0\n"
                                                       "fov=90\n"
                                                       "[Sound]\n"
                                                       "maxswlatency=0.299\n"
                                                       "hz=\"22050\"\n"
                                                       "[Cheats]\n"
                                                       "TimeFactor=1.2345\n");
    const GameSettingsValues loaded = readGameSettings(path);
    // The first save may change the text: GameBrightness=0.135 loads as 14 and is written as 0.14,
    // and entries that were missing are added. From then on nothing may change.
    writeGameSettings(path, loaded);
    const std::string firstSave = test::readFile(path);
    const GameSettingsValues reloaded = readGameSettings(path);
    // Each written value must load as the same position again. Latency 0.299 loads as 29 and is
    // saved as 0.29; if that came back as 28, the setting would sink a little with each save.
    EXPECT_EQ(reloaded, loaded);
    writeGameSettings(path, reloaded);
    EXPECT_EQ(test::readFile(path), firstSave);
}

TEST(GameSettings, BarLabels)
{
    // Brightness counts in percent, latency in hundredths and the time factor in thousandths, with
    // the last two always shown to three places: 29 gives 0.290 and 1500 gives 1.500. The cases
    // include the lowest and highest positions.
    const struct {
        std::string label;
        const char* expected;
    } cases[] = {
        {brightnessLabel(0), "Brightness : 0%"},
        {brightnessLabel(100), "Brightness : 100%"},
        {latencyLabel(0), "Maximum software latency : 0.000"},
        {latencyLabel(29), "Maximum software latency : 0.290"},
        {latencyLabel(500), "Maximum software latency : 5.000"},
        {timeFactorLabel(1), "Timefactor : 0.001"},
        {timeFactorLabel(1500), "Timefactor : 1.500"},
        {timeFactorLabel(10000), "Timefactor : 10.000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.label, c.expected);
}

TEST(GameSettings, TheSampleGamesFileShowsOnThePageAndASaveAddsNothingToIt)
{
    TempFolder folder;
    const fs::path sample = folder.write("morva.ini", sample::sampleSettings());
    const GameSettingsValues loaded = readGameSettings(sample);
    // An empty file loads as nothing but defaults, which gives the values to compare the sample
    // with.
    const GameSettingsValues defaults = readGameSettings(folder.write("empty.ini", ""));
    // The entries the page once missed under other names, and most of the others, show values
    // of the file's own.
    int differing = 0;
    // Counts the controls where the sample differs from the defaults. An entry looked up under a
    // wrong name would silently show its default, so a low count points to names that do not match
    // the file.
    for (const GameSettingRow& row : gameSettingRows())
        differing += shown(loaded, row.control) != shown(defaults, row.control) ? 1 : 0;
    EXPECT_GE(differing, 12);
    // These three are checked by value: the file's brightness of 0.65 is position 65, and neither
    // 22050 nor a ticked film grain is the default.
    EXPECT_EQ(shown(loaded, "ScrollBar1"), "65");
    EXPECT_EQ(shown(loaded, "hz"), "22050");
    EXPECT_EQ(shown(loaded, "FilmGrainCheckBox"), "ticked");
    // Every entry is where the page reads it: saving what was loaded writes no second spelling.
    writeGameSettings(sample, loaded);
    // Equal bytes mean that each entry was found and rewritten in place, in the same notation; an
    // entry missed on loading would have been added as a new line.
    EXPECT_EQ(test::readFile(sample.string()), sample::sampleSettings());
}

} // namespace
} // namespace vk2l
