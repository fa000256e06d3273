/*
 * Checks that the launcher's own INI reader gives the values the game gets from Wine's profile
 * reader, both on a settings file as found and after the settings page's load and save. A table
 * holds each file's bytes with the values recorded for it, and the single test at the end writes
 * each one to a temporary folder, compares, loads and saves it, then compares again. The core is
 * checked against the records on every platform. Under Wine the same records are also checked
 * against the live reader, and the page's keys are compared between the two readers directly.
 */
#include "gamesettings/game_settings.h"
#include "gamesettings/ini_file.h"
#include "support/temp_folder.h"
#include "wine_profile_reader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace vk2l {
namespace {

using namespace std::string_literals;
using test::TempFolder;
using Value = std::optional<std::string>;

// Lets the tables say that a key is not found, which differs from an entry present with an empty
// value.
constexpr std::nullopt_t missing = std::nullopt;
const std::string byteOrderMark = "\xEF\xBB\xBF";

// One key and the value the game reads for it under Wine.
struct Entry {
    // Section and key are the query as handed to the readers, not the file's spelling: asking for
    // " Sound " and " hz " still finds hz in [Sound], and letter case may differ.
    std::string section;
    std::string key;
    Value value;
};

// A settings file as players leave it, with what Wine's reader gives for some keys before the
// configuration page loads and saves it, and after. The values were recorded from Wine 8's
// GetPrivateProfileStringA; the Windows run under Wine asks it again, so a record that stops
// matching Wine fails there.
struct SettingsFile {
    const char* what;
    // Written byte for byte, so line ends, NULs and Latin-1 bytes are part of the case.
    std::string contents;
    std::vector<Entry> before;
    // Includes entries the save had to add with their defaults, such as gamePIXX 800, and entries
    // it must leave alone, such as port=4000 in [Network].
    std::vector<Entry> after;
};

std::vector<SettingsFile> settingsFiles()
{
    const std::string longValue = "22050" + std::string(2995, '0'); // 3,000 bytes
    // Two spellings here matter. "\x1A" is split from "1280" because a hex escape would otherwise
    // swallow the digits that follow, and the contents with NUL bytes carry the s suffix because a
    // plain literal would end at the first NUL. Where a value cannot be used, before and after
    // differ: gamePIXY="720' is read with its unmatched quotes, and the save replaces it with 600.
    return {
        {"a UTF-8 byte-order mark before the first section",
         byteOrderMark + "[Graphics]\r\ngamePIXX=1280\r\n[Sound]\r\nhz=22050\r\n",
         {{"Graphics", "gamePIXX", "1280"}, {"sound", "hz", "22050"}},
         {{"graphics", "gamePIXX", "1280"}, {"Sound", "hz", "22050"}}},
        {"a byte-order mark that is not at the very start hides the section",
         " " + byteOrderMark + "[Graphics]\r\ngamePIXX=1280\r\n",
         {{"Graphics", "gamePIXX", missing}},
         {{"Graphics", "gamePIXX", "800"}}},
        {"a file of nothing but the byte-order mark", byteOrderMark, {{"Graphics", "gamePIXX", missing}},
         {{"Graphics", "gamePIXX", "800"}, {"Cheats", "TimeFactor", "1"}}},
        {"\"[Cheats\" without \"]\" opens no section: its keys belong to [Sound]",
         "[Sound]\r\nhz=22050\r\n[Cheats\r\nGodModeCheat=1\r\nTimeFactor=2.5\r\n",
         {{"Sound", "GodModeCheat", "1"}, {"Cheats", "GodModeCheat", missing}, {"Cheats", "TimeFactor", missing},
          {"Sound", "[Cheats", missing}},
         {{"Cheats", "GodModeCheat", "0"}, {"Cheats", "TimeFactor", "1"}, {"Sound", "GodModeCheat", "1"}}},
        {"\"[Cheats=1\" is a key of the section above", "[Sound]\r\n[Cheats=1\r\nhz=11025\r\n",
         {{"Sound", "[Cheats", "1"}, {"Sound", "hz", "11025"}, {"Cheats", "[Cheats", missing}},
         {{"Sound", "hz", "11025"}}},
        {"a comment after a section's \"]\"", "[Graphics] ; video\r\ngamePIXX=1280\r\n",
         {{"Graphics", "gamePIXX", "1280"}},
         {{"Graphics", "gamePIXX", "1280"}}},
        {"a comment holding \"]\": the name runs to the last one", "[Graphics] ; video [fast]\r\ngamePIXX=1280\r\n",
         {{"Graphics", "gamePIXX", missing}, {"Graphics] ; video [fast", "gamePIXX", "1280"}},
         {{"Graphics", "gamePIXX", "800"}, {"Graphics] ; video [fast", "gamePIXX", "1280"}}},
        {"text right after a section's \"]\"", "[Sound]junk\r\nhz=22050\r\n",
         {{"Sound", "hz", "22050"}, {"Sound]junk", "hz", missing}},
         {{"Sound", "hz", "22050"}}},
        {"blanks inside the brackets and around names and values", "  [ Sound ]  \r\n\t hz \t=  22050  \r\n",
         {{"Sound", "hz", "22050"}, {" Sound ", " hz ", "22050"}},
         {{"Sound", "hz", "22050"}}},
        {"vertical tab, form feed and Ctrl-Z are blanks too", "\v[Graphics]\x1A\r\n\fgamePIXX\v=\x1A" "1280\f\r\n",
         {{"Graphics", "gamePIXX", "1280"}},
         {{"Graphics", "gamePIXX", "1280"}}},
        {"comments and blank lines", "; settings\r\n\r\n[Graphics]\r\n; gamePIXX=640\r\n  ;gamePIXY=480\r\n\r\ngamePIXX=1024\r\n#gamePIXY=2\r\n",
         {{"Graphics", "gamePIXX", "1024"}, {"Graphics", "gamePIXY", missing}, {"Graphics", "#gamePIXY", "2"}},
         {{"Graphics", "gamePIXX", "1024"}, {"Graphics", "gamePIXY", "600"}}},
        {"other letter cases", "[GRAPHICS]\r\nGAMEPIXX=1152\r\n[sOuNd]\r\nHZ=48000\r\n",
         {{"graphics", "gamepixx", "1152"}, {"SOUND", "Hz", "48000"}},
         {{"Graphics", "gamePIXX", "1152"}, {"sound", "hz", "48000"}}},
        {"duplicate sections and keys: the first wins",
         "[Graphics]\r\ngamePIXX=1280\r\ngamepixx=640\r\n[Sound]\r\n[graphics]\r\ngamePIXY=1024\r\n",
         {{"Graphics", "gamePIXX", "1280"}, {"Graphics", "gamePIXY", missing}},
         {{"Graphics", "gamePIXX", "1280"}, {"Graphics", "gamePIXY", "600"}}},
        {"keys before the first section belong to none", "gamePIXX=640\r\n[Graphics]\r\ngamePIXY=720\r\n",
         {{"Graphics", "gamePIXX", missing}, {"Graphics", "gamePIXY", "720"}},
         {{"Graphics", "gamePIXX", "800"}, {"Graphics", "gamePIXY", "720"}}},
        {"missing sections", "[Network]\r\nport=4000\r\n",
         {{"Graphics", "gamePIXX", missing}, {"Network", "port", "4000"}},
         {{"Graphics", "gamePIXX", "800"}, {"Network", "port", "4000"}, {"HDR", "FilmGrain", "0"}}},
        {"no line break at the end", "[Graphics]\r\ngamePIXX=1280", {{"Graphics", "gamePIXX", "1280"}},
         {{"Graphics", "gamePIXX", "1280"}, {"Cheats", "GodModeCheat", "0"}}},
        {"CR-only line ends", "[Graphics]\rgamePIXX=1280\r[Sound]\rhz=22050\r",
         {{"Graphics", "gamePIXX", "1280"}, {"Sound", "hz", "22050"}},
         {{"Graphics", "gamePIXX", "1280"}, {"Sound", "hz", "22050"}}},
        {"mixed line ends", "[Graphics]\ngamePIXX=1280\r\ngamePIXY=720\r[Sound]\r\n\r\rhz=22050\n\n\r",
         {{"Graphics", "gamePIXX", "1280"}, {"Graphics", "gamePIXY", "720"}, {"Sound", "hz", "22050"}},
         {{"Graphics", "gamePIXY", "720"}, {"Sound", "hz", "22050"}}},
        {"quotes around values", "[Sound]\r\nhz=\"22050\"\r\n[Graphics]\r\ngamePIXX='1280'\r\ngamePIXY=\"720'\r\n",
         {{"Sound", "hz", "22050"}, {"Graphics", "gamePIXX", "1280"}, {"Graphics", "gamePIXY", "\"720'"}},
         {{"Sound", "hz", "22050"}, {"Graphics", "gamePIXX", "1280"}, {"Graphics", "gamePIXY", "600"}}},
        {"a frequency whose own quotes outlast the reader's pair is saved in quotes and reads back",
         "[Sound]\r\nhz=\"'11025'\"\r\n[Graphics]\r\ngamePIXX=1280\r\n",
         {{"Sound", "hz", "'11025'"}, {"Graphics", "gamePIXX", "1280"}},
         {{"Sound", "hz", "'11025'"}, {"Graphics", "gamePIXX", "1280"}}},
        {"Latin-1 bytes", "[Graphics]\r\n; r\xE9glages\r\ngamePIXX=1280\r\n[Sound]\r\nhz=44100 \xB5s\r\n[Joueur]\r\nnom=Andr\xE9\r\n",
         {{"Sound", "hz", "44100 \xB5s"}, {"Joueur", "nom", "Andr\xE9"}},
         {{"Sound", "hz", "44100 \xB5s"}, {"Joueur", "nom", "Andr\xE9"}, {"Graphics", "gamePIXX", "1280"}}},
        {"a 3,000-byte value", "[Sound]\r\nhz=" + longValue + "\r\n[Graphics]\r\ngamePIXX=1280\r\n",
         {{"Sound", "hz", longValue}, {"Graphics", "gamePIXX", "1280"}},
         {{"Sound", "hz", longValue}}},
        {"a NUL byte ends the name or value it is in",
         "[Graphics]\r\ngamePIXX=1280\0junk\r\ngamePIXY\0x=720\r\n"s,
         {{"Graphics", "gamePIXX", "1280"}, {"Graphics", "gamePIXY", "720"}},
         {{"Graphics", "gamePIXX", "1280"}, {"Graphics", "gamePIXY", "720"}}},
    };
}

// Opens the file anew on each call, so a lookup after the save sees what was saved.
Value coreValue(const std::string& path, const Entry& entry)
{
    // ReadString reports a missing key only by returning the default, so the default has to be a
    // text no table entry holds; an empty default would look the same as an empty value.
    static const std::string absent = "\x01(missing)\x01";
    const std::string value = TIniFile(path).ReadString(entry.section, entry.key, absent);
    return value == absent ? missing : Value(value);
}

// The quotes keep an absent key apart from a value that reads missing, and make blanks at either
// end visible in a failure message.
std::string shown(const Value& value) { return value ? "\"" + *value + "\"" : "missing"; }

// Every key the configuration page reads, spelled as it reads them.
std::vector<Entry> pageEntries()
{
    std::vector<Entry> entries;
    // The value is only a filler: these entries are compared between the two readers, never with a
    // record.
    for (const GameSettingRow& row : gameSettingRows())
        entries.push_back({row.readSection, row.readKey, missing});
    return entries;
}

// Checks the recorded values against the core and, under Wine, against Wine's reader; and under
// Wine, every key the page reads too. Wine reads each file under a name it has not seen, since it
// keeps files it has read and notices a change only by the file's time.
void expectAsTheGameReads(const TempFolder& folder, const std::string& path, const std::vector<Entry>& recorded, const char* when)
{
    const bool underWine = test::wineVersion().has_value();
    // The copy is taken at the moment of the call, so it holds the same bytes the core reads
    // below. The name comes from when, giving wine-before.ini and wine-after.ini, so two calls in
    // one folder need different words there.
    const std::string winesCopy = folder.write(std::string("wine-") + when + ".ini", test::readFile(path));
    for (const Entry& entry : recorded) {
        // Both sides go through shown(), so a missing key and an empty value fail as different
        // texts.
        EXPECT_EQ(shown(coreValue(path, entry)), shown(entry.value)) << when << ": [" << entry.section << "] " << entry.key;
        if (underWine) {
            EXPECT_EQ(shown(test::wineProfileString(winesCopy, entry.section, entry.key)), shown(entry.value))
                << when << ", Wine: [" << entry.section << "] " << entry.key << " (the record no longer matches Wine)";
        }
    }
    // This return must come before the loop below, because outside a Windows build
    // wineProfileString() throws.
    if (!underWine)
        return;
    // No record is needed here: the core must agree with Wine on the page's keys even where the
    // table lists nothing for them.
    for (const Entry& entry : pageEntries())
        EXPECT_EQ(shown(coreValue(path, entry)), shown(test::wineProfileString(winesCopy, entry.section, entry.key)))
            << when << ": [" << entry.section << "] " << entry.key << ", the core against Wine";
}

TEST(SettingsFileAsTheGameReadsIt, LoadAndSaveAgreeWithWinesReader)
{
    // A test program started for Wine that does not find itself under Wine would compare nothing.
    if (std::getenv("VK2L_UNDER_WINE") != nullptr) {
        // Stops the test at once, since without Wine the remaining checks would pass on the
        // records alone.
        ASSERT_TRUE(test::wineVersion().has_value()) << "started through Wine, but Wine's ntdll is not there";
    }
    for (const SettingsFile& file : settingsFiles()) {
        SCOPED_TRACE(file.what);
        // A new folder for each file, so the fixed names morva.ini and the Wine copies never meet
        // those of the previous case.
        TempFolder folder;
        const std::string path = folder.write("morva.ini", file.contents);
        // Has to run before the save below, which rewrites the same path.
        expectAsTheGameReads(folder, path, file.before, "before");

        const GameSettingsValues loaded = readGameSettings(path);
        writeGameSettings(path, loaded);
        const std::string saved = test::readFile(path);
        // Loading again must give equal values, so a second save would start from the same
        // settings as the first.
        EXPECT_EQ(readGameSettings(path), loaded) << "the page shows something else after its own save";
        // The save neither drops a leading mark nor adds one. In the case with a blank before the
        // mark both sides are false, since the contents start with the blank.
        EXPECT_EQ(saved.starts_with(byteOrderMark), file.contents.starts_with(byteOrderMark));
        // For the unclosed "[Cheats" line this shows both effects of a save: GodModeCheat=1 stays
        // in [Sound], while a real [Cheats] section now holds 0.
        expectAsTheGameReads(folder, path, file.after, "after");
    }
}

} // namespace
} // namespace vk2l
