/*
 * Checks that selecting mods from the terminal and from the window comes down to the same stored
 * text and the same list files. The tests write the Selectedmods setting or a list file directly,
 * run vk2l-cli as a separate process, then read back the setting, its output and its exit code. In
 * the setting each mod name is followed by a carriage return, and a refused command must leave it
 * exactly as it was. Steps within a test build on one another, while each test starts from its own
 * set of sample mods.
 */
#include "cli_fixture.h"

#include "launch/launcher_settings.h"
#include "mods/mod_list_file.h"

#include <gtest/gtest.h>

namespace vk2l::test {
namespace {

// The first line of a list file, including its CRLF. It is matched exactly: the same words in
// lower case are refused further down.
const std::string header = "Velkaranth 2 Launcher MOD list\r\n";

// GoogleTest builds a new fixture object for each test, so no selection or extra mod carries over
// from one test to the next.
class SelectionTest : public testing::Test {
protected:
    void SetUp() override { launcher.installSampleMods(); }

    // Returns the ticked names in the order of the catalogue's rows, which can differ from the
    // stored order: "Night Sky\rBlue Skies\r" comes back as Blue Skies, Night Sky. A stored name
    // without a row cannot appear here.
    std::vector<std::string> tickedInCatalogue() const
    {
        // --no: the sample's archive mod would otherwise hold the scan up without a terminal.
        const nlohmann::json catalogue = CliFixture::json(launcher.cli({"mods", "--json", "--no"}));
        std::vector<std::string> ticked;
        for (const nlohmann::json& mod : catalogue) {
            if (mod.at("ticked"))
                ticked.push_back(mod.at("name"));
        }
        return ticked;
    }

    CliFixture launcher;
};

TEST_F(SelectionTest, WhatTheWindowStoredIsWhatTheTerminalSees)
{
    // The doubled carriage return makes an empty name between two real ones. It is dropped on
    // reading, whereas the unknown last name is kept in the status, which follows the stored
    // order.
    launcher.rememberString(setting::Selectedmods, "Night Sky\rBlue Skies\r\rNo Longer There\r");
    const Finished status = launcher.cli({"status", "--json"});
    ASSERT_EQ(status.exitCode, 0) << status.err;
    EXPECT_EQ(CliFixture::json(status).at("selected"),
              nlohmann::json({"Night Sky", "Blue Skies", "No Longer There"}));
    EXPECT_EQ(tickedInCatalogue(), (std::vector<std::string>{"Blue Skies", "Night Sky"}));
}

TEST_F(SelectionTest, WhatTheTerminalSelectsIsStoredAsTheWindowStoresIt)
{
    // The rows run in order on one stored selection, so each row starts from the text the previous
    // one left. Select adds to the selection instead of replacing it: Quiet Mod joins the two mods
    // ticked before it.
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
        const char* stored; // Selectedmods afterwards
    } steps[] = {
        {{"select", "Night Sky", "Blue Skies"}, 0, "Blue Skies\rNight Sky\r"}, // in list order
        {{"select", "Quiet Mod"}, 0, "Blue Skies\rNight Sky\rQuiet Mod\r"},
        {{"unselect", "Blue Skies"}, 0, "Night Sky\rQuiet Mod\r"},
        {{"select", "Crimson Armour", "Zzz"}, 1, "Night Sky\rQuiet Mod\r"}, // one name unknown: nothing changes
        // Letter case ignored where it finds one mod.
        {{"select", "Crimson Armour", "quiet mod"}, 0, "Crimson Armour\rNight Sky\rQuiet Mod\r"},
        {{"unselect", "Untagged Music"}, 1, "Crimson Armour\rNight Sky\rQuiet Mod\r"}, // not in the list without "No VK2L tags"
        {{"select", "--none"}, 0, ""},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.arguments[0] + " " + step.arguments[1]);
        const Finished run = launcher.cli(step.arguments);
        EXPECT_EQ(run.exitCode, step.exitCode) << run.err;
        EXPECT_EQ(launcher.storedString(setting::Selectedmods), step.stored);
        // In both failing rows the unknown name is the last argument, so that is the one the error
        // must quote. A new failing row has to keep to this.
        if (step.exitCode != 0) {
            EXPECT_NE(run.err.find("\"" + step.arguments.back() + "\""), std::string::npos) << run.err;
        }
    }
}

TEST_F(SelectionTest, OfTwoModsWithOneNameTheFirstIsMeant)
{
    // A second mod with the name of a sample mod; the two then show as separate rows in the
    // catalogue.
    launcher.root.makeFolder("Mods/Blue Skies/art");
    launcher.root.write("Mods/Blue Skies/art/other.tex", "another blue sky");
    launcher.rememberNumber(setting::SimpleDirs, 1);

    ASSERT_EQ(launcher.cli({"select", "Blue Skies"}).exitCode, 0);
    // The setting holds names only, so it cannot say which of the two is meant. Reading it back
    // must tick the first row and leave the second alone, which the exact two-element comparison
    // below checks.
    EXPECT_EQ(launcher.storedString(setting::Selectedmods), "Blue Skies\r");
    const nlohmann::json catalogue = CliFixture::json(launcher.cli({"mods", "--json", "--no"}));
    std::vector<bool> blueSkies;
    for (const nlohmann::json& mod : catalogue) {
        if (mod.at("name") == "Blue Skies")
            blueSkies.push_back(mod.at("ticked"));
    }
    EXPECT_EQ(blueSkies, (std::vector<bool>{true, false}));
}

TEST_F(SelectionTest, ListFilesAreTheWindowsOwn)
{
    launcher.rememberString(setting::Selectedmods, "Night Sky\rGone\rBlue Skies\r");
    const std::string saved = launcher.root / "saved.vk2l";
    const Finished save = launcher.cli({"list", "save", saved});
    ASSERT_EQ(save.exitCode, 0) << save.err;
    EXPECT_EQ(save.out, "MOD list exported.\n" + saved + "\n");
    // The header, then each name with its carriage return, then a closing CRLF. Gone is left out
    // because the list does not show it, and the other two are written in list order, not in the
    // stored order.
    EXPECT_EQ(readFile(saved), header + "Blue Skies\rNight Sky\r\r\n");
    EXPECT_EQ(loadModList(saved), "Blue Skies\rNight Sky\r"); // the window's reader

    // A list the window saved, with a name the list does not show.
    const std::string windowList = launcher.root / "window.vk2l";
    saveModList(windowList, "Quiet Mod\rGone\rCrimson Armour\r");
    const Finished load = launcher.cli({"list", "load", windowList});
    ASSERT_EQ(load.exitCode, 0) << load.err;
    // In the file's order, which the list follows now: the two mods traded rows.
    EXPECT_EQ(launcher.storedString(setting::Selectedmods), "Quiet Mod\rCrimson Armour\r");

    // Differs from the real header in letter case only, and that is enough for the file to be
    // refused with the selection untouched.
    const std::string notAList = launcher.root.write("other.vk2l", "velkaranth 2 launcher mod list\r\nBlue Skies\r\r\n");
    const Finished refused = launcher.cli({"list", "load", notAList});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, "Not a Velkaranth 2 Launcher list file!\n" + notAList + "\n");
    EXPECT_EQ(launcher.storedString(setting::Selectedmods), "Quiet Mod\rCrimson Armour\r");

    // A header with no names after it still counts as a list, so loading it succeeds.
    const std::string empty = launcher.root.write("empty.vk2l", header);
    ASSERT_EQ(launcher.cli({"list", "load", empty}).exitCode, 0);
    EXPECT_EQ(launcher.storedString(setting::Selectedmods), "");
}

TEST_F(SelectionTest, ANameTheListDoesNotShowIsAnsweredWithTheClosestNames)
{
    launcher.rememberString(setting::Selectedmods, "Quiet Mod\r");
    // The cases cover a misspelling, swapped letters, one word found in two names, and a mix. In
    // the mix Night Sky is known and goes unmentioned, Zzzzzz has no close name and gets no
    // suggestion, and only crimson is given one. The whole message is compared, so extra
    // suggestions fail too.
    const struct {
        std::vector<std::string> arguments;
        const char* err;
    } cases[] = {
        {{"select", "blue skys"}, "\"blue skys\" (did you mean \"Blue Skies\"?)"},
        {{"select", "Nihgt Sky"}, "\"Nihgt Sky\" (did you mean \"Night Sky\"?)"},
        {{"select", "pack"}, "\"pack\" (did you mean \"Portrait Pack\", \"Skin Pack Archive\"?)"},
        {{"unselect", "Night Sky", "Zzzzzz", "crimson"},
         "\"Zzzzzz\", \"crimson\" (did you mean \"Crimson Armour\"?)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[1]);
        const Finished run = launcher.cli(c.arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "The mod list shows no mod named " + std::string(c.err) + ". Nothing was changed.\n");
        // One unknown name stops the whole command, even when another name in it is valid.
        EXPECT_EQ(launcher.storedString(setting::Selectedmods), "Quiet Mod\r");
    }
}

TEST_F(SelectionTest, AListFileThatCannotBeUsedIsNamedInTheLaunchersWords)
{
    // A folder with a list file's name: it exists, yet can be neither read nor written as a file.
    launcher.root.makeFolder("a folder.vk2l");
    // Exit code 2 stands for an argument refused outright, with a fixed message; 1 stands for a
    // file that could not be used, and there the message must contain the path as it was given.
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
        const char* errStart;
    } cases[] = {
        {{"list", "save", ""}, 2, "An empty argument names no file or folder.\n"},
        {{"list", "load", ""}, 2, "An empty argument names no file or folder.\n"},
        {{"list", "load", launcher.root / "missing.vk2l"}, 1, "Cannot open file \""},
        {{"list", "load", launcher.root / "a folder.vk2l"}, 1, "Cannot open file \""},
        {{"list", "save", launcher.root / "a folder.vk2l"}, 1, ""},
        {{"list", "save", launcher.root / "no folder/saved.vk2l"}, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[1] + " \"" + c.arguments[2] + "\"");
        const Finished run = launcher.cli(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.starts_with(c.errStart)) << run.err;
        // The file is named, and no library's own wording reaches the player.
        if (c.exitCode == 1) {
            EXPECT_NE(run.err.find(c.arguments[2]), std::string::npos) << run.err;
        }
        for (const char* raw : {"filesystem error", "basic_string", "what()", "std::"})
            EXPECT_EQ(run.err.find(raw), std::string::npos) << run.err;
    }
}

} // namespace
} // namespace vk2l::test
