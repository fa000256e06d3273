/*
 * Runs `mods` on the sample mod folder and checks its output, its exit code and what it leaves on
 * disk. One sample mod is still packed in an archive and raises a yes-or-no question, so the tests
 * differ first in how that is settled: by nothing, by --yes or by --no. An answer lets the command
 * unpack the archive and delete it, which changes the folder for whatever scans it next. The
 * catalogue test relies on this: it runs the command first, then scans the same folder itself and
 * compares the records.
 */
#include "cli_fixture.h"

#include "launch/launcher_settings.h"
#include "mods/mod_scan.h"
#include "platform/fs/file_ops.h"
#include "platform/paths/native_path.h"
#include "support/scripted_player.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vk2l::test {
namespace {

namespace fs = std::filesystem;

// Compared character for character, including the space before the first line's end; the double
// backslash is a single one in the text.
const std::string skinQuestion = "Mod : Skin Pack Archive\n\\WORLD directory detected! \n"
                                 "Is this a simple skin mod, no changes to the world or dialogue?\n"
                                 "(Selecting yes will remove the directory from the mod)\n";

class ModsTest : public testing::Test {
protected:
    void SetUp() override { launcher.installSampleMods(); }

    std::string skinPack() const { return launcher.modDir() + "/[VK2L]Skin Pack Archive"; }

    CliFixture launcher;
};

// The first run must leave the archive unopened, or the second would meet no question. The missing
// art and world folders show that nothing was unpacked halfway.
TEST_F(ModsTest, WithoutATerminalOrAnAnswerEveryArchiveStaysAndTheCommandFails)
{
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"mods"}, {"mods", "--json"}}) {
        const Finished run = launcher.cli(arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("\"Skin Pack Archive\""), std::string::npos) << run.err;
        EXPECT_TRUE(fs::exists(skinPack() + "/skinpack.pod"));
        EXPECT_FALSE(fs::exists(skinPack() + "/art"));
        EXPECT_FALSE(fs::exists(skinPack() + "/world"));
    }
}

TEST_F(ModsTest, TheOptionsAnswerTheSkinModQuestions)
{
    const struct {
        const char* option;
        bool worldKept;
    } cases[] = {{"--yes", false}, {"--no", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        // Each case needs its own copy of the samples: once a question is answered the archive is
        // gone, and the next run would not ask.
        CliFixture fresh;
        fresh.installSampleMods();
        const std::string pack = fresh.modDir() + "/[VK2L]Skin Pack Archive";
        const Finished run = fresh.cli({"mods", c.option});

        EXPECT_EQ(run.exitCode, 0) << run.err;
        // The answer taken from the option is printed after the prompt as if it had been typed.
        // Yes means a simple skin mod, whose world folder is removed, so `worldKept` is the
        // opposite of the answer.
        EXPECT_NE(run.out.find(skinQuestion + "[y/N] " + (c.worldKept ? "n" : "y") + "\n"), std::string::npos) << run.out;
        EXPECT_FALSE(fs::exists(pack + "/skinpack.pod"));
        EXPECT_EQ(readFile(pack + "/art/textures/cloak.tex"), "patterned cloak");
        EXPECT_EQ(fs::exists(pack + "/world"), c.worldKept);
    }
}

TEST_F(ModsTest, TheCatalogueIsTheScansRecordsWithTheStoredTicks)
{
    // Stored in another order than the list's, since the catalogue is compared with the scan row
    // by row and a tick must be found by name.
    launcher.rememberString(setting::Selectedmods, "Quiet Mod\rBlue Skies\r");
    const Finished run = launcher.cli({"mods", "--json", "--no"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json catalogue = CliFixture::json(run);
    // The question and the memo's lines are messages: on stderr, beside the document.
    EXPECT_NE(run.err.find(skinQuestion), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("You have 10 mods in your mod dir.\n"), std::string::npos) << run.err;

    // The same records the window's scan makes of the folder as vk2l-cli left it.
    std::vector<ModINFO> mods;
    std::unique_ptr<TPOD> pod;
    // Given no answers: the command above has already unpacked the archive, so this scan has no
    // skin question to put.
    ScriptedPlayer player;
    ScanMods({launcher.modDir(), false, false, {}, nullptr}, mods, pod, player);
    // The sizes are asserted before the loop because it uses one index for both lists.
    ASSERT_EQ(catalogue.size(), mods.size());
    ASSERT_EQ(mods.size(), 10u);
    for (std::size_t k = 0; k < mods.size(); ++k) {
        SCOPED_TRACE(mods[k].Name);
        const nlohmann::json& record = catalogue.at(k);
        EXPECT_EQ(record.at("name"), mods[k].Name);
        EXPECT_EQ(record.at("folder"), pathText(mods[k].Folder));
        EXPECT_EQ(record.at("ticked"), mods[k].Name == "Quiet Mod" || mods[k].Name == "Blue Skies");
        std::vector<std::string> files;
        for (const LauncherPath& file : mods[k].Files)
            files.push_back(file.text());
        EXPECT_EQ(record.at("files").get<std::vector<std::string>>(), files);
        // The catalogue says only whether there is a readme, not what it contains.
        EXPECT_EQ(record.at("readme"), !mods[k].Readme->empty());
        EXPECT_EQ(record.at("screenshot"), mods[k].HasScreenshot);
    }
    // Written out by hand, since the comparison above would not notice a mistake that the scan
    // itself makes for both sides.
    EXPECT_EQ(catalogue.at(0).at("name"), "Blue Skies");
    EXPECT_EQ(catalogue.at(0).at("files"), nlohmann::json({"art\\sky\\day.tex", "art\\sky\\dusk.tex"}));
    EXPECT_EQ(catalogue.at(0).at("readme"), true);
}

TEST_F(ModsTest, TheTextListMarksTheTickedModsThenShowsTheMemo)
{
    launcher.rememberString(setting::Selectedmods, "Night Sky\r");
    const Finished run = launcher.cli({"mods", "--no"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Three neighbouring lines in one piece check the order and the empty boxes together. The line
    // break before "[x]" below ties the mark to the start of its line.
    EXPECT_NE(run.out.find("[ ] Blue Skies\n[ ] Crimson Armour\n[ ] Demo notes\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\n[x] Night Sky\n"), std::string::npos) << run.out;
    const std::string memo = "Welcome to the Velkaranth 2 MOD Launcher.\nYou have 10 mods in your mod dir.\n";
    // Cuts as many characters from the end as the memo has, so the memo must be the last thing
    // printed.
    EXPECT_EQ(run.out.substr(run.out.size() - memo.size()), memo);
}

} // namespace
} // namespace vk2l::test
