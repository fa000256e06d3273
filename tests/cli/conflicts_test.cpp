/*
 * Checks which pairs of selected mods the conflicts command reports, as JSON and as text, for
 * three mods whose files overlap. One test pins the order in which the mods supply their files,
 * because the expected pairs rest on it; the other stores one selection after another and compares
 * both outputs in full.
 */
#include "cli_fixture.h"

#include "launch/launcher_settings.h"

#include <gtest/gtest.h>

namespace vk2l::test {
namespace {

// Alpha supplies ART\x.tex; Beta art\X.TEX and MAPS\y.dat; Gamma ART\x.tex and MAPS\y.dat, in
// that order (its notes folder is walked last, so it comes first and clashes with nothing).
class ConflictsTest : public testing::Test {
protected:
    void SetUp() override
    {
        launcher.makeMod("Alpha", {{"ART/x.tex", "alpha"}});
        launcher.makeMod("Beta", {{"art/X.TEX", "beta"}, {"MAPS/y.dat", "beta"}});
        launcher.makeMod("Gamma", {{"ART/x.tex", "gamma"}, {"MAPS/y.dat", "gamma"}, {"notes/changes.txt", "notes"}});
    }

    CliFixture launcher;
};

TEST_F(ConflictsTest, TheModsSupplyTheirFilesInTheOrderTheExampleNeeds)
{
    launcher.rememberString(setting::Selectedmods, "");
    const nlohmann::json mods = CliFixture::json(launcher.cli({"mods", "--json"}));
    ASSERT_EQ(mods.size(), 3u);
    // JSON arrays are equal only when their elements come in the same order, so this checks the
    // order of the files as well as their names.
    EXPECT_EQ(mods[2].at("files"), nlohmann::json({"notes\\changes.txt", "ART\\x.tex", "MAPS\\y.dat"}));
    EXPECT_EQ(mods[1].at("files"), nlohmann::json({"MAPS\\y.dat", "art\\X.TEX"}));
}

TEST_F(ConflictsTest, PairsComeInTheWindowsOrder)
{
    // The mod later in the list comes first in a pair, and paths are compared and given in
    // capitals. A file that three mods supply is not repeated for each pair: all three have
    // ART\X.TEX, but the pair of GAMMA and BETA lists only MAPS\Y.DAT, since that path already
    // stands under ALPHA in the two other pairs.
    const struct {
        const char* selection;
        nlohmann::json pairs;
        const char* text;
    } cases[] = {
        {"Alpha\rBeta\rGamma\r",
         nlohmann::json::parse(R"([{"first": "BETA", "second": "ALPHA", "paths": ["ART\\X.TEX"],
                                    "firstShown": "Beta", "secondShown": "Alpha"},
                                   {"first": "GAMMA", "second": "ALPHA", "paths": ["ART\\X.TEX"],
                                    "firstShown": "Gamma", "secondShown": "Alpha"},
                                   {"first": "GAMMA", "second": "BETA", "paths": ["MAPS\\Y.DAT"],
                                    "firstShown": "Gamma", "secondShown": "Beta"}])"),
         "Conflicts detected between :\n- BETA and ALPHA\n- GAMMA and ALPHA\n- GAMMA and BETA\n"},
        {"Gamma\rAlpha\r", // the list's order counts, not the selection's
         nlohmann::json::parse(R"([{"first": "GAMMA", "second": "ALPHA", "paths": ["ART\\X.TEX"],
                                    "firstShown": "Gamma", "secondShown": "Alpha"}])"),
         "Conflicts detected between :\n- GAMMA and ALPHA\n"},
        {"Beta\r", nlohmann::json::array(), "No two selected mods supply the same file.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selection);
        // The fixture is shared by all the cases, so each one overwrites the selection the last
        // one stored.
        launcher.rememberString(setting::Selectedmods, c.selection);
        const Finished json = launcher.cli({"conflicts", "--json"});
        ASSERT_EQ(json.exitCode, 0) << json.err;
        EXPECT_EQ(CliFixture::json(json), nlohmann::json({{"pairs", c.pairs}}));
        const Finished text = launcher.cli({"conflicts"});
        // Conflicts are a finding and not a failure: the exit code is 0 with three pairs and with
        // none.
        EXPECT_EQ(text.exitCode, 0) << text.err;
        EXPECT_EQ(text.out, c.text);
    }
}

} // namespace
} // namespace vk2l::test
