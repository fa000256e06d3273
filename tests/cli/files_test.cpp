// vk2l-cli files and show: which selected mod wins each file, and one mod's details.
#include "cli_fixture.h"

#include "launch/launcher_settings.h"

#include <gtest/gtest.h>

namespace vk2l::test {
namespace {

// Alpha and Beta share EN\text0.dlg (a file of the game's language archive) and Beta and Gamma
// a file of their own; Quiet is not selected.
class FilesTest : public testing::Test {
protected:
    // The shared files are spelled differently from mod to mod (EN/text0.dlg and en/TEXT0.DLG), so
    // the tests pass only if paths are compared without regard to letter case.
    void SetUp() override
    {
        launcher.installGame();
        // Only text0.dlg counts as a file of the mod: show expects 1 file of 5 bytes, the length
        // of "alpha". The readme and the screenshot are reported apart.
        launcher.makeMod("Alpha", {{"EN/text0.dlg", "alpha"}, {"readme.txt", "Alpha\r\nby Ann\r\n"}, {"shot.jpg", "jpeg"}});
        launcher.makeMod("Beta", {{"en/TEXT0.DLG", "beta"}, {"maps/y.dat", "beta y"}});
        launcher.makeMod("Gamma", {{"MAPS/Y.DAT", "gamma y"}, {"extra.pod", "POD3"}});
        launcher.makeMod("Quiet", {{"maps/y.dat", "quiet"}});
        // Each name ends with "\r", the last one too. The order decides the winner: a later mod
        // replaces an earlier one.
        launcher.rememberString(setting::Selectedmods, "Alpha\rBeta\rGamma\r");
    }

    // GoogleTest makes a new fixture for each test, so the backup made in one is not there in the
    // other.
    CliFixture launcher;
};

TEST_F(FilesTest, EveryPathWithItsModsInListOrderAndWhetherItReplacesAGameFile)
{
    // Must come before the backup: until there is one, replacesGame is the string "unknown",
    // afterwards a boolean.
    const nlohmann::json unknown = CliFixture::json(launcher.cli({"files", "--json"}));
    EXPECT_EQ(unknown, nlohmann::json::parse(R"([
        {"path": "EN\\text0.dlg", "mods": ["Alpha", "Beta"], "winner": "Beta", "replacesGame": "unknown"},
        {"path": "maps\\y.dat", "mods": ["Beta", "Gamma"], "winner": "Gamma", "replacesGame": "unknown"}])"));

    ASSERT_EQ(launcher.cli({"backup"}).exitCode, 0);
    const struct {
        const char* pattern;
        nlohmann::json files;
    } cases[] = {
        {"*", nlohmann::json::parse(R"([
            {"path": "EN\\text0.dlg", "mods": ["Alpha", "Beta"], "winner": "Beta", "replacesGame": true},
            {"path": "maps\\y.dat", "mods": ["Beta", "Gamma"], "winner": "Gamma", "replacesGame": false}])")},
        {"Maps/*.DAT", nlohmann::json::parse(R"([
            {"path": "maps\\y.dat", "mods": ["Beta", "Gamma"], "winner": "Gamma", "replacesGame": false}])")},
        {"*.tex", nlohmann::json::array()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        const Finished run = launcher.cli({"files", "--json", c.pattern});
        // A pattern that matches nothing is no error: "*.tex" gives exit code 0 and an empty
        // array.
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(CliFixture::json(run), c.files);
    }

    const Finished text = launcher.cli({"files"});
    // Alpha's only file goes to Beta, hence the last line. Beta loses maps\y.dat to Gamma but
    // still wins text0.dlg, so it gets no such line.
    EXPECT_EQ(text.out, "EN\\text0.dlg: Beta (over \"Alpha\"); replaces a game file\n"
                        "maps\\y.dat: Gamma (over \"Beta\"); a new file\n"
                        "\"Alpha\" wins none of its files: later mods replace them all.\n");
    EXPECT_EQ(launcher.cli({"files", "*.tex"}).out, "No selected mod supplies a file matching \"*.tex\".\n");
}

TEST_F(FilesTest, ShowTellsOneModsFolderReadmeScreenshotFilesAndWaitingArchives)
{
    const Finished json = launcher.cli({"show", "Alpha", "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const std::string alpha = launcher.root / "Mods/[VK2L]Alpha";
    EXPECT_EQ(CliFixture::json(json), nlohmann::json({{"name", "Alpha"},
                                                      {"folder", alpha},
                                                      {"readme", {"Alpha", "by Ann"}},
                                                      {"screenshot", launcher.root / "Mods/[VK2L]Alpha/shot.jpg"},
                                                      {"files", 1},
                                                      {"size", 5},
                                                      {"waitingArchives", nlohmann::json::array()},
                                                      {"unreadable", nlohmann::json::array()}}));

    const Finished gamma = launcher.cli({"show", "Gamma"});
    ASSERT_EQ(gamma.exitCode, 0) << gamma.err;
    // The 7 bytes are "gamma y" alone; extra.pod is named as waiting and left out of the count.
    EXPECT_EQ(gamma.out, "Gamma\nFolder: " + (launcher.root / "Mods/[VK2L]Gamma") + "\nFiles: 1, 7 bytes\nScreenshot: none\n"
                         "Archives waiting to be unpacked (run `vk2l-cli mods` on a terminal): \"extra.pod\"\n"
                         "No readme.\n");

    // The name may be typed in any letter case, and the answer shows the folder's spelling. A name
    // with one letter too many, below, finds nothing.
    const Finished anyCase = launcher.cli({"show", "alpha"});
    ASSERT_EQ(anyCase.exitCode, 0) << anyCase.err;
    EXPECT_TRUE(anyCase.out.starts_with("Alpha\nFolder: " + alpha + "\n")) << anyCase.out;

    const Finished missing = launcher.cli({"show", "alphaa"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "");
}

} // namespace
} // namespace vk2l::test
