// The player's order of the mod list through vk2l-cli: order, files, conflicts, launch and list
// files all follow it, and it is stored where the window finds it.
#include "cli_fixture.h"

#include "launch/launcher_settings.h"

#include <gtest/gtest.h>

#include <map>

namespace vk2l::test {
namespace {

// Keyed by name, so a test can ask for one entry wherever it sits in the archive. A map keeps one
// entry for each name, so an archive that held a name twice would not show it here.
std::map<std::string, std::string> byName(const std::vector<std::pair<std::string, std::string>>& entries)
{
    return {entries.begin(), entries.end()};
}

// The header line ends in CR LF, but the names the tests put after it each end in a bare CR, with
// one more CR LF closing the file: "Alpha\rGamma\r\r\n".
const std::string listHeader = "Velkaranth 2 Launcher MOD list\r\n";

// Alpha and Beta both supply the game's EN\text0.dlg (in other letter case); Gamma a file of its
// own. The game is backed up, so the launch can rebuild its archive.
class ModOrderTest : public testing::Test {
protected:
    // Fixture names differ on purpose in letter case and slashes, so the tests also cover matching
    // "en/TEXT0.DLG" with the game's "EN\text0.dlg". A failed ASSERT here keeps googletest from
    // running the test body, so no test goes on without the backup that the launches need.
    void SetUp() override
    {
        launcher.installGame();
        launcher.makeMod("Alpha", {{"EN/text0.dlg", "alpha"}, {"art/alpha.tex", "a"}});
        launcher.makeMod("Beta", {{"en/TEXT0.DLG", "beta"}});
        launcher.makeMod("Gamma", {{"maps/y.dat", "gamma"}});
        const Finished backup = launcher.cli({"backup"});
        ASSERT_EQ(backup.exitCode, 0) << backup.err;
    }

    // Gives the printed list, one name to a line. The exit code is checked with EXPECT because
    // ASSERT returns without a value, which a function returning a string cannot do.
    std::string order() const
    {
        const Finished run = launcher.cli({"order"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run.out;
    }

    // The winner of the shared file three ways: the rebuilt archive's bytes, `files` and the
    // conflict pair (the later mod first).
    void expectWinner(const std::string& winner, const std::string& loser) const
    {
        // The launch has to come first: it rebuilds the archive that is read below. Its ASSERT
        // leaves only this helper, and the calling test carries on.
        const Finished launch = launcher.cli({"launch", "--yes", "--no-start"});
        ASSERT_EQ(launch.exitCode, 0) << launch.err;
        // Looked up under the game's own spelling, so this also checks that the mod's file took
        // the place of the game's entry and was not added under the mod's spelling. `at` throws if
        // the name is missing.
        EXPECT_EQ(byName(CliFixture::archiveEntries(launcher.gameArchive())).at("EN\\text0.dlg"),
                  winner == "Alpha" ? "alpha" : "beta");

        // The pattern is in lower case with a forward slash and must still find the file. One
        // record, not two, shows that both mods' spellings count as the same file.
        const nlohmann::json files = CliFixture::json(launcher.cli({"files", "--json", "en/*"}));
        ASSERT_EQ(files.size(), 1u) << files;
        // `mods` follows the list order, in which the last one wins: with Alpha above Beta it is
        // Alpha, Beta and the winner is Beta.
        EXPECT_EQ(files[0].at("mods"), nlohmann::json({loser, winner}));
        EXPECT_EQ(files[0].at("winner"), winner);
        EXPECT_EQ(files[0].at("replacesGame"), true);

        const nlohmann::json pairs = CliFixture::json(launcher.cli({"conflicts", "--json"})).at("pairs");
        // Gamma shares no file with the others, so Alpha and Beta make the only pair.
        ASSERT_EQ(pairs.size(), 1u);
        EXPECT_EQ(pairs[0].at("firstShown"), winner);
        EXPECT_EQ(pairs[0].at("secondShown"), loser);
    }

    // googletest builds a new fixture object for each test, so no order or tick carries over from
    // one test to the next.
    CliFixture launcher;
};

// The test writes the ticks once and afterwards moves only a row, so the change of winner has to
// come from the order. Alpha, Beta, Gamma lets Beta win; Beta, Alpha, Gamma lets Alpha win.
TEST_F(ModOrderTest, MovingAModChangesWhichOneWinsInTheArchiveInFilesAndInConflicts)
{
    launcher.rememberString(setting::Selectedmods, "Alpha\rBeta\r");
    EXPECT_EQ(order(), "Alpha\nBeta\nGamma\n");
    expectWinner("Beta", "Alpha");

    const Finished move = launcher.cli({"order", "Alpha", "--after", "Beta"});
    ASSERT_EQ(move.exitCode, 0) << move.err;
    EXPECT_EQ(move.out, "Beta\nAlpha\nGamma\n");
    // The stored order holds the whole list, including Gamma, which is not ticked.
    EXPECT_EQ(launcher.storedString(setting::ModOrder), "Beta\rAlpha\rGamma\r");
    expectWinner("Alpha", "Beta");
}

TEST_F(ModOrderTest, MovesAreStoredAndTheFoldersOrderIsStoredAsNothing)
{
    // The steps build on each other, so their sequence matters: "--before Gamma" turns the Gamma,
    // Beta, Alpha left by the row above into Alpha, Gamma, Beta. Exit code 1 is for a name the
    // list does not have, 2 for arguments that do not fit together, such as two destinations,
    // none, or a mod placed after itself. A refused step leaves the stored order as it was.
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
        const char* order;  // printed afterwards
        const char* stored; // ModOrder afterwards
    } steps[] = {
        {{"order", "Gamma", "--top"}, 0, "Gamma\nAlpha\nBeta\n", "Gamma\rAlpha\rBeta\r"},
        {{"order", "Alpha", "--bottom"}, 0, "Gamma\nBeta\nAlpha\n", "Gamma\rBeta\rAlpha\r"},
        {{"order", "Alpha", "--before", "Gamma"}, 0, "Alpha\nGamma\nBeta\n", "Alpha\rGamma\rBeta\r"},
        {{"order", "Gamma", "--after", "Beta"}, 0, "Alpha\nBeta\nGamma\n", ""}, // the folder's order again
        {{"order", "Delta", "--top"}, 1, "", ""},
        {{"order", "Alpha", "--after", "Delta"}, 1, "", ""},
        {{"order", "Alpha", "--after", "Alpha"}, 2, "", ""},
        {{"order", "Alpha"}, 2, "", ""},
        {{"order", "--top"}, 2, "", ""},
        {{"order", "Alpha", "--top", "--bottom"}, 2, "", ""},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::PrintToString(step.arguments));
        const Finished run = launcher.cli(step.arguments);
        EXPECT_EQ(run.exitCode, step.exitCode) << run.err;
        EXPECT_EQ(run.out, step.order);
        EXPECT_EQ(launcher.storedString(setting::ModOrder), step.stored);
    }
    // A new mod follows the ordered ones; a gone one drops out.
    launcher.cli({"order", "Gamma", "--top"});
    // Aardvark would sort ahead of Alpha by name, so finding it last shows that a mod missing from
    // the stored order goes to the end.
    launcher.makeMod("Aardvark", {{"a.txt", "a"}});
    // Only the folder goes; the order stored just above still names Beta, and the listing has to
    // pass over it.
    std::filesystem::remove_all(launcher.modDir() + "/[VK2L]Beta");
    EXPECT_EQ(order(), "Gamma\nAlpha\nAardvark\n");
}

TEST_F(ModOrderTest, AListFileTicksItsModsAndMovesThemIntoItsLineOrder)
{
    // The mods a file names share out the rows they already hold, in the file's order, and the
    // others stay put. From Alpha, Beta, Gamma, a file with Gamma, Alpha fills rows 1 and 3 and
    // leaves Beta in row 2.
    const struct {
        const char* what;
        std::string names; // after the header
        const char* order;
        const char* selected;
    } cases[] = {
        {"a list in the list's order, as earlier versions wrote it", "Alpha\rGamma\r\r\n", "Alpha\nBeta\nGamma\n",
         "Alpha\rGamma\r"},
        {"Gamma before Alpha: they swap rows, Beta keeps its own", "Gamma\rAlpha\r\r\n", "Gamma\nBeta\nAlpha\n",
         "Gamma\rAlpha\r"},
        {"saved by an editor with LF line ends", "Beta\nAlpha\n", "Beta\nAlpha\nGamma\n", "Beta\rAlpha\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the folder's order back, since the case before may have moved rows. The ticks need
        // no reset because a load replaces them.
        launcher.rememberString(setting::ModOrder, "");
        const std::string file = launcher.root.write("profile.vk2l", listHeader + c.names);
        const Finished load = launcher.cli({"list", "load", file});
        ASSERT_EQ(load.exitCode, 0) << load.err;
        EXPECT_EQ(load.err, "");
        EXPECT_EQ(order(), c.order);
        EXPECT_EQ(launcher.storedString(setting::Selectedmods), c.selected);

        // Saved again and loaded into the folder's order, it gives the same list back.
        const Finished save = launcher.cli({"list", "save", launcher.root / "again.vk2l"});
        ASSERT_EQ(save.exitCode, 0) << save.err;
        launcher.rememberString(setting::ModOrder, "");
        ASSERT_EQ(launcher.cli({"list", "load", launcher.root / "again.vk2l"}).exitCode, 0);
        EXPECT_EQ(order(), c.order);
    }
}

TEST_F(ModOrderTest, NamesNoModHasAreReportedAndStrictRefusesThem)
{
    // A tick that the file does not contain, so a refused load that still stored something would
    // show.
    launcher.rememberString(setting::Selectedmods, "Alpha\r");
    const std::string file = launcher.root.write("old.vk2l", listHeader + "Gamma\rGone\rBeta\r\r\n");
    const std::string named = "The list file \"" + file + "\" names mods that the list does not show: \"Gone\".";

    // Both ways of reading a list file have to refuse it before they store anything, although two
    // of its three names are good. ModOrder was not set before and must still be absent
    // afterwards.
    for (const std::vector<std::string>& strict :
         {std::vector<std::string>{"list", "load", file, "--strict"},
          std::vector<std::string>{"launch", "--yes", "--no-start", "--list", file, "--strict"}}) {
        SCOPED_TRACE(strict[0]);
        const Finished refused = launcher.cli(strict);
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_EQ(refused.err, named + " Nothing was changed (--strict).\n");
        EXPECT_EQ(launcher.storedString(setting::Selectedmods), "Alpha\r");
        EXPECT_EQ(launcher.storedString(setting::ModOrder), "<absent>");
    }

    // Without --strict the launch only warns about Gone, then stores the ticks and the order of
    // the list as a load does.
    const Finished launched = launcher.cli({"launch", "--yes", "--no-start", "--list", file});
    ASSERT_EQ(launched.exitCode, 0) << launched.err;
    EXPECT_EQ(launched.err, named + "\n");
    EXPECT_EQ(launcher.storedString(setting::Selectedmods), "Gamma\rBeta\r");
    // Gamma and Beta held rows 3 and 2; in the file's order they now fill rows 2 and 3, below the
    // unlisted Alpha.
    EXPECT_EQ(order(), "Alpha\nGamma\nBeta\n");
    const auto entries = byName(CliFixture::archiveEntries(launcher.gameArchive()));
    // Alpha lost its tick through the list, so Beta supplies the shared file and Alpha's own
    // texture is not in the archive.
    EXPECT_EQ(entries.at("EN\\text0.dlg"), "beta");
    EXPECT_EQ(entries.count("art\\alpha.tex"), 0u);

    const Finished loaded = launcher.cli({"list", "load", file});
    EXPECT_EQ(loaded.exitCode, 0);
    EXPECT_EQ(loaded.err, named + "\n");
}

} // namespace
} // namespace vk2l::test
