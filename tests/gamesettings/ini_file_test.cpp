/*
 * Checks TIniFile against real files in a temporary folder: which text a read finds, the exact
 * contents a write leaves behind, and what happens when a write cannot go ahead. The write tests
 * look at the file itself afterwards, so a value held only in memory cannot pass for a saved one.
 * Tables drive the larger tests, and each case carries a label, or its section and key, into the
 * failure message. A failed write must throw LauncherError with the file's path and leave the file
 * as it was.
 */
#include "gamesettings/ini_file.h"
#include "platform/errors/launcher_error.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

namespace vk2l {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Passed as the default so that a key that was not found differs from one whose value is empty:
// "empty=" must read as "", while "novalue", having no "=", must give this text back.
constexpr const char* missing = "<default>";

// One file gathers the awkward lines and a table queries it. Names match without regard to letter
// case, blanks around names and values go, and the first match wins: GAMEPIXX gives 1024 from the
// first Graphics section, not the 9 in the second, and dup gives "first" although DUP follows it.
TEST(TIniFileRead, FollowsTheProfileRules)
{
    TempFolder folder;
    // The line breaks are part of the test: the Sound section ends its lines with LF, CR and CRLF,
    // and the last line has no break, yet its four keys must come back as 1, 2, 3 and 4.
    const std::string path = folder.write("morva.ini",
                                          "stray=before any section\r\n"
                                          "; comment=1\r\n"
                                          "  [ Graphics ]  trailing text\r\n"
                                          "  gamePIXX  =  1024  \r\n"
                                          "\tgamePIXY\t=\t768\t\r\n"
                                          "quoted=\"  spaced  \"\r\n"
                                          "single='x'\r\n"
                                          "mixed=\"x'\r\n"
                                          "lone=\"\r\n"
                                          "inner=a \"b\" c\r\n"
                                          "empty=\r\n"
                                          "blank=   \r\n"
                                          "novalue\r\n"
                                          "  ;commented=5\r\n"
                                          "\r\n"
                                          "dup=first\r\n"
                                          "DUP=second\r\n"
                                          "path=a=b\r\n"
                                          "[open\r\n"
                                          "k=v\r\n"
                                          "[graphics]\r\n"
                                          "late=only in the second section\r\n"
                                          "gamePIXX=9\r\n"
                                          "[Sound]\n"
                                          "lf=1\n"
                                          "cr=2\r"
                                          "crlf=3\r\n"
                                          "last=4");
    // Quotes come off only as a matching pair: 'x' gives x, while mixed opens with one kind and
    // closes with the other and lone is a single character, so both stay whole. Blanks inside a
    // pair are kept. A value starts after the first "=", which is why path gives a=b.
    const struct {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"", "stray", missing}, // keys before the first section belong to none
        {"graphics", "stray", missing},
        {"GRAPHICS", "GAMEPIXX", "1024"},
        {"graphics", "gamepixy", "768"},
        {"graphics", "quoted", "  spaced  "},
        {"graphics", "single", "x"},
        {"graphics", "mixed", "\"x'"},
        {"graphics", "lone", "\""},
        {"graphics", "inner", "a \"b\" c"},
        {"graphics", "empty", ""},
        {"graphics", "blank", ""},
        {"graphics", "novalue", missing},
        {"graphics", ";commented", missing},
        {"graphics", "commented", missing},
        {"graphics", "; comment", missing},
        {"graphics", "dup", "first"},
        {"graphics", "path", "a=b"},
        {"graphics", "late", missing}, // only the first section of a name is searched
        {"graphics", "k", "v"}, // "[open" without "]" opens no section: its keys stay in the one above
        {"open", "k", missing},
        {"sound", "lf", "1"},
        {"sound", "cr", "2"},
        {"sound", "crlf", "3"},
        {"sound", "last", "4"},
        {"nosuch", "lf", missing},
    };
    // A single object answers all the queries, so an earlier lookup must not change what a later
    // one finds.
    TIniFile file(path);
    for (const auto& c : cases)
        EXPECT_EQ(file.ReadString(c.section, c.key, missing), c.expected) << "[" << c.section << "] " << c.key;
}

// The defaults 7 and 9.5 are values that the file does not hold, so getting one back proves that
// the text was refused and not partly read: 12px must not give 12, nor 0,25 give 0.
TEST(TIniFileRead, NumbersFallBackToTheDefault)
{
    TempFolder folder;
    const std::string path =
        folder.write("morva.ini", "[s]\r\nint=-12\r\nhex=$1F\r\nbad=12px\r\nempty=\r\nfloat=0.25\r\ncomma=0,25\r\nexp=1.5E2\r\n");
    TIniFile file(path);
    EXPECT_EQ(file.ReadInteger("s", "int", 7), -12);
    EXPECT_EQ(file.ReadInteger("s", "hex", 7), 31);
    EXPECT_EQ(file.ReadInteger("s", "bad", 7), 7);
    EXPECT_EQ(file.ReadInteger("s", "empty", 7), 7);
    EXPECT_EQ(file.ReadInteger("s", "float", 7), 7);
    EXPECT_EQ(file.ReadInteger("s", "none", 7), 7);
    // Comparing doubles for equality works here because 0.25, 150 and 9.5 have exact binary forms.
    EXPECT_EQ(file.ReadFloat("s", "float", 9.5), 0.25);
    EXPECT_EQ(file.ReadFloat("s", "exp", 9.5), 150.0);
    EXPECT_EQ(file.ReadFloat("s", "comma", 9.5), 9.5);
    EXPECT_EQ(file.ReadFloat("s", "empty", 9.5), 9.5);
    EXPECT_EQ(file.ReadFloat("s", "none", 9.5), 9.5);

    // A file that is not there is no error for a reader: the object can be built and its lookups
    // give the defaults.
    TIniFile absent(folder / "absent.ini");
    EXPECT_EQ(absent.ReadString("s", "int", "d"), "d");
    EXPECT_EQ(absent.ReadInteger("s", "int", 3), 3);
}

// Each case compares the whole file, so an edit that disturbs another line fails. A replaced line
// keeps the key's spelling and the line break found in the file but loses its blanks: "  GAMEPIXX
// = 800" with an LF becomes "GAMEPIXX=1024" with the same LF. An added line gets CRLF even in an
// LF or CR file.
TEST(TIniFileWrite, ChangesOnlyWhatItMust)
{
    // A new key goes after the last key of the first matching section, or straight after the
    // header if there is none. For a missing section, header and key go to the end of the file,
    // after a line break if the last line lacks one: "a=1" gains a CRLF before "[cheats]". An
    // empty file, or one with just a byte-order mark, gets no such break.
    const struct {
        const char* what;
        const char* before;
        const char* section;
        const char* key;
        const char* value;
        const char* after;
    } cases[] = {
        {"replaced in place in an LF file, comments, blanks and unknown sections kept",
         "; game settings\n\n[Engine]\nfoo = bar\n\n[Graphics]\n  GAMEPIXX = 800\n; note\n\n[Other]\nx=1\n", "graphics",
         "gamePIXX", "1024",
         "; game settings\n\n[Engine]\nfoo = bar\n\n[Graphics]\nGAMEPIXX=1024\n; note\n\n[Other]\nx=1\n"},
        {"a new key after the section's last key, before a trailing comment and blank lines",
         "[graphics]\r\na=1\r\n; trailing\r\n\r\n[sound]\r\nb=2\r\n", "GRAPHICS", "new", "2",
         "[graphics]\r\na=1\r\nnew=2\r\n; trailing\r\n\r\n[sound]\r\nb=2\r\n"},
        {"a new key in a section without keys goes right after its header", "[cheats]\n; none yet\n[x]\n", "cheats",
         "GodModeCheat", "1", "[cheats]\nGodModeCheat=1\r\n; none yet\n[x]\n"},
        {"a commented key is not the key", "[s]\r\n;k=1\r\n", "s", "k", "2", "[s]\r\nk=2\r\n;k=1\r\n"},
        {"a new key after a last line without a line break", "[a]\r\nx=1", "a", "y", "2", "[a]\r\nx=1\r\ny=2\r\n"},
        {"a replaced last line keeps having no line break", "[a]\r\nx=1", "a", "X", "2", "[a]\r\nx=2"},
        {"a missing section after a file without a final line break", "[graphics]\r\na=1", "cheats", "TimeFactor", "1",
         "[graphics]\r\na=1\r\n[cheats]\r\nTimeFactor=1\r\n"},
        {"a missing section after an LF file", "[a]\nx=1\n", "cheats", "k", "v", "[a]\nx=1\n[cheats]\r\nk=v\r\n"},
        {"a missing section after a CR file", "[a]\rx=1\r", "cheats", "k", "v", "[a]\rx=1\r[cheats]\r\nk=v\r\n"},
        {"an empty file", "", "s", "k", "v", "[s]\r\nk=v\r\n"},
        {"the first of duplicate sections", "[s]\r\na=1\r\n[t]\r\n[S]\r\nb=2\r\n", "s", "b", "3",
         "[s]\r\na=1\r\nb=3\r\n[t]\r\n[S]\r\nb=2\r\n"},
        {"the first of duplicate keys", "[s]\r\nk=1\r\nK=2\r\n", "s", "k", "3", "[s]\r\nk=3\r\nK=2\r\n"},
        {"CR-only lines, replaced", "[s]\ra=1\rb=2\r", "s", "A", "9", "[s]\ra=9\rb=2\r"},
        {"CR-only lines, added", "[s]\ra=1\r; c\r", "s", "n", "5", "[s]\ra=1\rn=5\r\n; c\r"},
        {"keys before the first section are left alone", "k=1\r\n[s]\r\n", "s", "k", "2", "k=1\r\n[s]\r\nk=2\r\n"},
        {"a line \"[s\" without \"]\" is no section, so the section is added", "[s\r\nk=1\r\n", "s", "k", "2",
         "[s\r\nk=1\r\n[s]\r\nk=2\r\n"},
        {"a byte-order mark stays in front of the section it does not hide", "\xEF\xBB\xBF[graphics]\r\ngamePIXX=1\r\n",
         "Graphics", "gamePIXX", "2", "\xEF\xBB\xBF[graphics]\r\ngamePIXX=2\r\n"},
        {"a file holding only a byte-order mark gets its first section right after it", "\xEF\xBB\xBF", "s", "k", "v",
         "\xEF\xBB\xBF[s]\r\nk=v\r\n"},
        {"a header's name runs to its last \"]\"", "[s] ; [t]\r\nk=1\r\n", "s", "k", "2",
         "[s] ; [t]\r\nk=1\r\n[s]\r\nk=2\r\n"},
        {"text after the header's \"]\" is kept", "[s]junk\r\nk=1\r\n", "S", "k", "2", "[s]junk\r\nk=2\r\n"},
        {"an empty value", "[s]\r\nk=1\r\n", "s", "k", "", "[s]\r\nk=\r\n"},
        {"the value exactly as given", "[s]\r\n", "s", "k", "1 ; not a comment", "[s]\r\nk=1 ; not a comment\r\n"},
        // The reader would trim these or take their quotes off: quoted, they read back as they are.
        {"blanks around the value", "[s]\r\n", "s", "k", " 48000\t", "[s]\r\nk=\" 48000\t\"\r\n"},
        {"a value in quotes", "[s]\r\nk=1\r\n", "s", "k", "'22050'", "[s]\r\nk=\"'22050'\"\r\n"},
        {"a value in double quotes", "[s]\r\n", "s", "k", "\"\"", "[s]\r\nk=\"\"\"\"\r\n"},
        {"a value that only starts with a quote", "[s]\r\n", "s", "k", "\"22050", "[s]\r\nk=\"22050\r\n"},
    };
    // The cases share the name morva.ini, so each needs a folder of its own to start from its own
    // contents.
    for (const auto& c : cases) {
        TempFolder folder;
        const std::string path = folder.write("morva.ini", c.before);
        // The temporary object is gone at the end of this statement, so the file is compared after
        // both the write and the destruction.
        TIniFile(path).WriteString(c.section, c.key, c.value);
        EXPECT_EQ(test::readFile(path), c.after) << c.what;
        // A second object has to load the file, so this checks the round trip through the disk. It
        // is why some values need added quotes: stored bare, '22050' would come back as 22050.
        EXPECT_EQ(TIniFile(path).ReadString(c.section, c.key, missing), c.value) << c.what;
    }
}

// Text that would read back as something else is refused. A key "H=z" would be stored as "H=z=1"
// and found again as key H with the value "z=1", and a line break in a value could bring a whole
// new section into the file.
TEST(TIniFileWrite, RefusesWhatWouldBreakTheFilesStructure)
{
    const std::string contents = "[sound]\r\nHz=44100\r\n";
    const struct {
        const char* what;
        // The texts are std::string because of the NUL case: built with an explicit length of 3,
        // it keeps the NUL and the x, whereas a C string would end after "1" and be a valid value.
        std::string section;
        std::string key;
        std::string value;
    } cases[] = {
        {"a line break in the value", "sound", "Hz", "1\r\n[cheats]"},
        {"a lone CR in the value", "sound", "Hz", "1\r2"},
        {"a NUL in the value", "sound", "Hz", std::string("1\0x", 3)},
        {"a line break in the key", "sound", "Hz\nx", "1"},
        {"a line break in the section", "sound\n", "Hz", "1"},
        {"\"]\" in the section", "so]und", "Hz", "1"},
        {"an empty section, which the game's reader never finds", "", "Hz", "1"},
        {"a section of blanks only", " \t", "Hz", "1"},
        {"\"=\" in the key", "sound", "H=z", "1"},
        {"a key that would read back as a header", "sound", " [Hz]", "1"},
        {"a key that would read back as a comment", "sound", "\t;Hz", "1"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const std::string path = folder.write("morva.ini", contents);
        // Only LauncherError is caught. Another exception type escapes, and Google Test reports it
        // as a failure.
        try {
            TIniFile(path).WriteString(c.section, c.key, c.value);
            // Reached only when the write did not throw. This failure is not fatal, so the file
            // check below and the remaining cases still run.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const LauncherError& error) {
            EXPECT_EQ(std::string(error.what()), "Unable to write to " + path) << c.what;
        }
        // Throwing is not enough: a file emptied or half written before the error would fail here.
        EXPECT_EQ(test::readFile(path), contents) << c.what;
    }
}

// One object stays in use throughout, to show that its reads follow its own writes and that the
// file is up to date after a write, without the object being destroyed first.
TEST(TIniFileWrite, EachWriteReachesTheFileAndTheObjectStaysInStep)
{
    TempFolder folder;
    // This only forms the path; the first write has to create the file.
    const std::string path = folder / "new.ini";
    TIniFile file(path);
    // By reading first, the object has already met a file that does not exist, and the writes that
    // follow have to work from that state.
    EXPECT_EQ(file.ReadString("sound", "Hz", missing), missing);
    file.WriteInteger("sound", "Hz", 22050);
    EXPECT_EQ(test::readFile(path), "[sound]\r\nHz=22050\r\n");
    file.WriteBool("sound", "Mute", true);
    file.WriteFloat("sound", "MaxSwLatency", 0.29);
    file.WriteInteger("graphics", "gamePIXX", -1);
    // The lower-case name has to find the existing Mute entry and set it to 0 in place. A match
    // that minded letter case would add a second line, and the expected text has one.
    file.WriteBool("sound", "mute", false);
    // New keys stand in the order they were written, each after its section's last key, and the
    // graphics section opens at the end of the file.
    const std::string expected = "[sound]\r\nHz=22050\r\nMute=0\r\nMaxSwLatency=0.29\r\n[graphics]\r\ngamePIXX=-1\r\n";
    EXPECT_EQ(test::readFile(path), expected);
    // These lookups use another letter case than the writes did, on the same object.
    EXPECT_EQ(file.ReadInteger("graphics", "gamepixx", 0), -1);
    EXPECT_EQ(file.ReadFloat("SOUND", "maxswlatency", 0), 0.29);
    // Nothing but the file itself is left in the folder: the replacements went through.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

// Covers faults of the file system and one of the value, all with the same message, so a caller
// learns which file failed but not why.
TEST(TIniFileWrite, FailsWithTheFilesPathAndLeavesItAsItWas)
{
    const std::string contents = "[sound]\r\nHz=44100\r\n";
    // prepare returns the path to write, or nothing when this system cannot have the fault.
    const struct {
        const char* what;
        // A function and not a path, because the fault has to be built inside the case's own
        // folder, which exists only in the loop below. The lambdas with [&] use contents by
        // reference, so it has to outlive the table.
        std::function<std::optional<std::string>(const TempFolder&)> prepare;
        const char* value;
    } cases[] = {
        {"a read-only file",
         [&](const TempFolder& folder) {
             const std::string path = folder.write("morva.ini", contents);
             // The permissions change after the contents are in, because writing them would fail
             // later. Only write bits go, so the file can still be read and compared.
             fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write, fs::perm_options::remove);
             return std::optional(path);
         },
         "22050"},
        {"a read-only folder",
         [&](const TempFolder& folder) -> std::optional<std::string> {
#ifdef _WIN32
             (void)folder; // Windows lets anyone write into a folder marked read-only
             return std::nullopt;
#else
             const std::string path = folder.write("system/morva.ini", contents);
             // Only the folder loses its write bits. On POSIX systems creating, renaming or
             // removing an entry needs write permission on the folder, so no new file can take the
             // old one's place.
             fs::permissions(folder / "system", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                             fs::perm_options::remove);
             return path;
#endif
         },
         "22050"},
        {"a missing folder", [](const TempFolder& folder) { return std::optional(folder / "nosuch/morva.ini"); }, "22050"},
        {"a folder in the file's place", [](const TempFolder& folder) { return std::optional(folder.makeFolder("morva.ini")); },
         "22050"},
        {"a file that is there but cannot be read",
         [](const TempFolder& folder) -> std::optional<std::string> {
             const std::string path = folder / "morva.ini";
             std::error_code error;
             // The target is relative, so it resolves to this same link and opening it fails,
             // although an entry of that name exists. The error_code overload reports a refusal
             // without throwing.
             fs::create_symlink("morva.ini", path, error); // a link to itself
             if (error)
                 return std::nullopt; // links need privileges on Windows, and Wine makes none
             return path;
         },
         "22050"},
        {"a value that would add lines",
         [&](const TempFolder& folder) { return std::optional(folder.write("morva.ini", contents)); },
         "22050\r\n[cheats]\r\nGodModeCheat=1"},
    };
    // Collects the labels of faults that could not be produced, so that they are named at the end
    // and do not pass silently.
    std::string notSetUp;
    for (const auto& c : cases) {
        TempFolder folder;
        const std::optional<std::string> prepared = c.prepare(folder);
        if (!prepared) {
            notSetUp += std::string(notSetUp.empty() ? "" : ", ") + c.what;
            continue;
        }
        const std::string& path = *prepared;
        // symlink_status looks at the link and not at its target, so the self-link has a type
        // here. For a missing path the type is not_found, without an exception.
        const fs::file_type typeBefore = fs::symlink_status(path).type();
        std::error_code noFile;
        // Contents are kept only for a regular file. Following the self-link fails, which the
        // error_code overload turns into false and not an exception. That case, the folder and the
        // missing path leave this empty and skip the comparison after the write.
        const std::optional<std::string> before = fs::is_regular_file(path, noFile) ? std::optional(test::readFile(path)) : std::nullopt;
        try {
            // The constructor runs inside the try as well, so the error may come from either step.
            TIniFile(path).WriteString("sound", "Hz", c.value);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const LauncherError& error) {
            EXPECT_EQ(std::string(error.what()), "Unable to write to " + path) << c.what;
        }
        if (before) {
            EXPECT_EQ(test::readFile(path), *before) << c.what;
        }
        // Catches a write that put a regular file in the link's place or created something at the
        // missing path.
        EXPECT_EQ(fs::symlink_status(path).type(), typeBefore) << c.what;
    }
    // The skip comes after the loop so that the faults this system can have are still checked. A
    // failure recorded there still counts as a failure.
    if (!notSetUp.empty())
        GTEST_SKIP() << "the other faults were checked; this system cannot have: " << notSetUp;
}

} // namespace
} // namespace vk2l
