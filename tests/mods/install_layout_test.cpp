// The layout rule, the names an install refuses and the one way a player's name finds a mod, on
// every system the launcher is built for (the Windows build has them without libarchive too).
#include "mods/install_layout.h"
#include "mods/selection.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vk2l {
namespace {

using Kind = ArchiveEntryKind;

// These names are written with the game's backslashes while most of the archives below use
// slashes, so a match has to treat both as separators. The top names are EN, dialogue, ui and
// world. "art" is not among them, which lets the cases use it as a folder that belongs to a mod.
const std::vector<std::string> gameEntries = {"EN\\text0.dlg", "dialogue\\text1.txt", "dialogue\\town\\text2.txt",
                                              "ui\\text3.dlg", "world\\names\\text5.txt"};

// Turns a rule into a word, so that a failed comparison prints "Keep" against "Ask" instead of two
// numbers. The caller makes one side a std::string; two plain pointers would be compared by
// address.
const char* ruleName(TopFolderRule rule)
{
    switch (rule) {
    case TopFolderRule::None: return "None";
    case TopFolderRule::Keep: return "Keep";
    case TopFolderRule::Drop: return "Drop";
    case TopFolderRule::Ask: return "Ask";
    }
    // The switch has no default, so a compiler that warns about unhandled enumerators can point at
    // a new rule. This line takes a value outside the enumeration.
    return "?";
}

// Each case adds its files to a new layout and checks the rule, then what follows from it when
// nobody chooses. With Drop, "Green Hills/dialogue/text1.txt" is laid out as dialogue/text1.txt,
// which is one of the game's files, so replacing is 1. Ask lays the files out as Keep does until
// somebody decides, which is why "Sky Pack" stays a top folder there.
TEST(InstallLayout, OneTopFolderIsAWrapperOrTheModsOwnByTheSameRuleWithOrWithoutTheGamesNames)
{
    // Without the game's names, a top folder can be told for a wrapper only by a readme or
    // screenshot in it. So "Sky Pack/art/a.tex" ends in Ask, while "art/sky/day.tex", judged with
    // the names known, is Keep.
    const std::optional<std::vector<std::string>> known = gameEntries;
    const std::optional<std::vector<std::string>> unknown;
    const struct {
        const char* what;
        std::vector<std::string> files;
        std::optional<std::vector<std::string>> game;
        TopFolderRule rule;
        const char* name;                 // the default name, nobody choosing
        std::uint64_t replacing;          // files that replace one of the game's, as the rule lays them out
        // Only folders are listed, in the order and spelling of the archive: a readme that lands
        // at the top is left out, and DIALOGUE keeps its capitals.
        std::vector<std::string> tops;    // the mod's top folders
    } cases[] = {
        {"a wrapper around the game's names", {"Green Hills/dialogue/text1.txt", "Green Hills/art/grass.tex"}, known,
         TopFolderRule::Drop, "Green Hills", 1, {"dialogue", "art"}},
        {"a wrapper holding the readme", {"Green Hills/readme.txt", "Green Hills/art/grass.tex"}, known, TopFolderRule::Drop,
         "Green Hills", 0, {"art"}},
        {"... also when the game's names are not known", {"Green Hills/README.md", "Green Hills/art/grass.tex"}, unknown,
         TopFolderRule::Drop, "Green Hills", 0, {"art"}},
        {"a wrapper holding the screenshot", {"Shots/shot.JPG", "Shots/art/a.tex"}, known, TopFolderRule::Drop, "Shots", 0,
         {"art"}},
        {"a tagged wrapper names the mod less its tag", {"[vk2l]Night Sky/art/sky.tex"}, unknown, TopFolderRule::Drop,
         "Night Sky", 0, {"art"}},
        {"one of the game's top names stays, in any case", {"DIALOGUE/text1.txt"}, known, TopFolderRule::Keep, "Archive", 1,
         {"DIALOGUE"}},
        {"a folder holding none of the signs stays", {"art/sky/day.tex"}, known, TopFolderRule::Keep, "Archive", 0, {"art"}},
        {"a game name holding the game's names: cannot tell", {"dialogue/dialogue/text1.txt"}, known, TopFolderRule::Ask,
         "Archive", 0, {"dialogue"}},
        {"no game names and no sign: cannot tell", {"Sky Pack/art/a.tex"}, unknown, TopFolderRule::Ask, "Archive", 0,
         {"Sky Pack"}},
        {"two top folders", {"art/a.tex", "dialogue/text1.txt"}, known, TopFolderRule::None, "Archive", 1, {"art", "dialogue"}},
        {"a file at the top", {"Loose/art/a.tex", "readme.txt"}, known, TopFolderRule::None, "Archive", 0, {"Loose"}},
        {"the top folder in two spellings is one", {"Pack/readme.txt", "PACK/art/a.tex"}, known, TopFolderRule::Drop, "Pack",
         0, {"art"}},
        {"Windows' separators", {"Green Hills\\dialogue\\text1.txt"}, known, TopFolderRule::Drop, "Green Hills", 1,
         {"dialogue"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // "Archive" is the name to fall back on. It comes out wherever no wrapper is dropped, so a
        // case that expects it also shows that the top folder did not name the mod.
        ArchiveLayout layout("Archive", c.game);
        for (const std::string& file : c.files)
            layout.add(file, Kind::File);
        EXPECT_EQ(ruleName(layout.rule()), std::string(ruleName(c.rule)));
        EXPECT_EQ(layout.modName(), c.name);
        EXPECT_EQ(layout.replacingFiles(), c.replacing);
        EXPECT_EQ(layout.installedTopNames(), c.tops);
        // The count takes in the files that are no art or dialogue, such as the readme, and does
        // not depend on the rule.
        EXPECT_EQ(layout.fileCount(), c.files.size());
    }
}

// The argument is the player's answer: true keeps the top folder, false drops it, and no argument
// means that nobody was asked. The rule stays Ask throughout; only the layout that follows from it
// changes.
TEST(InstallLayout, ThePlayersChoiceDecidesTheOneTopFolderAndTheNameFollowsIt)
{
    // The archive's name and the folder's differ in spelling, "sky-pack" against "Sky Pack", so
    // each check of the name shows which of the two it came from.
    ArchiveLayout layout("sky-pack", std::nullopt);
    // The folder's own entry names the same top folder as the file after it, so there is still
    // just one and the rule stays open.
    layout.add("Sky Pack/", Kind::Folder);
    layout.add("Sky Pack/art/a.tex", Kind::File);
    ASSERT_EQ(layout.rule(), TopFolderRule::Ask);
    EXPECT_EQ(layout.wrapper(), std::nullopt) << "kept when nobody chose";
    EXPECT_EQ(layout.wrapper(false), "Sky Pack");
    EXPECT_EQ(layout.modName(false), "Sky Pack");
    EXPECT_EQ(layout.installedTopNames(false), std::vector<std::string>{"art"});
    // The length is that of the path as installed. Dropped, it is art\a.tex with 9 bytes; kept,
    // "Sky Pack\" goes in front and makes it 18.
    EXPECT_EQ(layout.longestPath(false), std::string("art\\a.tex").size());
    EXPECT_EQ(layout.modName(true), "sky-pack");
    EXPECT_EQ(layout.longestPath(true), std::string("Sky Pack\\art\\a.tex").size());

    // A choice where there is no one top folder changes nothing.
    ArchiveLayout two("two", std::nullopt);
    two.add("a/x.tex", Kind::File);
    two.add("b/y.tex", Kind::File);
    EXPECT_EQ(two.wrapper(false), std::nullopt);
    EXPECT_EQ(two.modName(false), "two");

    // One of the game's folders, dropped as the player chose, does not name the mod.
    ArchiveLayout gameFolder("Dialogue Fix", gameEntries);
    // Two signs disagree here: the top folder is one of the game's, which speaks for keeping it,
    // and it holds the readme, which speaks for dropping it.
    gameFolder.add("dialogue/readme.txt", Kind::File);
    ASSERT_EQ(gameFolder.rule(), TopFolderRule::Ask);
    EXPECT_EQ(gameFolder.modName(false), "Dialogue Fix");
    EXPECT_EQ(two.modName(false), "two");
}

TEST(InstallLayout, NamesThatWindowsCannotStoreOrTheScanCannotReadBackAreRefusedByWhatIsWrong)
{
    // The limit of 255 bytes holds for each part of a path and not for the whole: "art/" with 255
    // letters after it is 259 bytes long and passes. The folder parts are checked like the last
    // one, as "art./a.tex" shows, and an ending does not free a device's name, so LPT1.tex is
    // refused for "LPT1".
    const struct {
        std::string name;
        const char* refusal; // nothing: installed
    } cases[] = {
        {"dialogue/caf\xC3\xA9.txt", nullptr},
        {"\xE6\x97\xA5\xE6\x9C\xAC/\xD0\x9F.txt", nullptr},
        {"art/" + std::string(255, 'n'), nullptr},
        {"art/" + std::string(256, 'n'), "a name of 256 bytes, longer than the 255 a file system stores"},
        {"art/q?.tex", "a name with the character \"?\", which Windows, and so the game, cannot store"},
        {"art/a*.tex", "a name with the character \"*\", which Windows, and so the game, cannot store"},
        {"art/a|b.tex", "a name with the character \"|\", which Windows, and so the game, cannot store"},
        {"art/a\"b.tex", "a name with the character \"\"\", which Windows, and so the game, cannot store"},
        {"art/a>b.tex", "a name with the character \">\", which Windows, and so the game, cannot store"},
        {"art/a\tb.tex", "a name with the control character \\x09, which Windows, and so the game, cannot store"},
        {"art/a\x7F.tex", "a name with the control character \\x7F, which Windows, and so the game, cannot store"},
        {"art./a.tex", "a name that ends in a dot or a blank, which Windows drops"},
        {"art/a.tex ", "a name that ends in a dot or a blank, which Windows drops"},
        {"art/LPT1.tex", "a name that Windows keeps for a device (\"LPT1\")"},
        {"art/a:b.tex", "a name with a colon (a drive or a stream)"},
        {"", "an empty name"},
        {"/", "an absolute name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> refusal = entryRefusal(c.name, Kind::File);
        // A std::string must not be made from a null pointer, so the names that pass need a branch
        // of their own.
        if (c.refusal == nullptr) {
            EXPECT_EQ(refusal, std::nullopt);
        } else {
            EXPECT_EQ(refusal, std::string(c.refusal));
        }
    }
    // A mod's own name is held to the same names.
    EXPECT_FALSE(isModName("Sky?"));
    // One byte over the limit that archive entries have.
    EXPECT_FALSE(isModName(std::string(256, 's')));
    EXPECT_TRUE(isModName("Caf\xC3\xA9"));
    // The tag is taken off in either case, and a name without one comes back as it was.
    EXPECT_EQ(untaggedName("[VK2L]Tagged"), "Tagged");
    EXPECT_EQ(untaggedName("[vk2l]Tagged"), "Tagged");
    EXPECT_EQ(untaggedName("Tagged"), "Tagged");
}

// A row is an index into names. "SKY" is found exactly, at 2, although "Sky" would match it with
// case ignored. "sky" has no exact match and two loose ones, so no row is given; "BigMod" has a
// single loose one, at 5.
TEST(ModNames, ExactFirstThenLetterCaseIgnoredWhenThatFindsOneMod)
{
    const std::vector<std::string> names = {"Blue Skies", "Sky", "SKY", "Night Sky", "Night Sky", "bigmod"};
    const struct {
        const char* given;
        std::optional<std::size_t> row;
    } cases[] = {
        {"Sky", 1},        {"SKY", 2},           {"sky", std::nullopt}, // two differ only in case: say which
        {"blue skies", 0}, {"BigMod", 5},        {"Night Sky", 3},      // of two equal names, the first
        {"Moon", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matchModName(names, c.given), c.row) << c.given;
}

} // namespace
} // namespace vk2l
