// vk2l-cli doctor in each state of the game: what it says the state is, whether the game is
// healthy, the command that puts it back, and --repair carrying that command out.

#include "cli_fixture.h"

#include "launch/launcher_settings.h"
#include "sample_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace vk2l::test {
namespace {

namespace fs = std::filesystem;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A failed ASSERT here ends only this helper, and the calling test goes on. The backup also swaps
// the two archives, so the game is left in the "swapped" state.
void backUp(const CliFixture& launcher) { ASSERT_EQ(launcher.cli({"backup"}).exitCode, 0); }

// Exchanges the two archives' names by way of lang.pod, because a rename onto a name in use would
// replace that file. Called after backUp(), it puts the archives back under their first names.
void swapByHand(const CliFixture& launcher)
{
    const fs::path game = launcher.gameDir();
    fs::rename(game / "language.pod", game / "lang.pod");
    fs::rename(game / "W32ENSND.POD", game / "language.pod");
    fs::rename(game / "lang.pod", game / "W32ENSND.POD");
}

// Each case gets a fresh game, is brought into its state by make, and is then examined as text and
// as JSON before any repair is tried.
TEST(Doctor, NamesEachStateAndTheCommandThatPutsTheGameBack)
{
    const struct {
        const char* state;
        std::function<void(CliFixture&)> make;
        std::string repair; // the command doctor names; "" for a healthy game
        bool repairAsksFirst;
    } cases[] = {
        {"unswapped", [](CliFixture&) {}, "", false},
        {"swapped", [](CliFixture& l) { backUp(l); }, "", false},
        {"swapped-without-backup",
         [](CliFixture& l) {
             // The archives stay swapped; only the backup file is gone.
             backUp(l);
             fs::remove(l.launcherDir() + "/language.backup");
         },
         "vk2l-cli restore", false},
        {"originals-back",
         [](CliFixture& l) {
             // With the swap undone, language.pod gets the contents of another sample game's, made
             // with 301 language entries. The backup beside the launcher was taken before that.
             backUp(l);
             swapByHand(l);
             sample::GameOptions newer;
             newer.languageEntries = 301;
             sample::makeGame(l.root / "Updated", newer);
             l.root.write("Game/language.pod", l.root.read("Updated/language.pod"));
         },
         "vk2l-cli backup", true},
        {"backup-of-another-game",
         [](CliFixture& l) {
             // The backup belongs to the first game, but the remembered folder now leads to the
             // second, which was never swapped.
             backUp(l);
             sample::makeGame(l.root / "Second");
             l.rememberString(setting::VK2InstallDir, l.root / "Second");
         },
         "vk2l-cli folders --game '", true},
        {"damaged-backup",
         [](CliFixture& l) {
             backUp(l);
             // The backup is still there, but cut to its first 2000 bytes.
             fs::resize_file(l.launcherDir() + "/language.backup", 2000);
         },
         "vk2l-cli restore", false},
        {"interrupted",
         [](CliFixture& l) {
             // This is where swapByHand() would stand after the first of its three renames:
             // lang.pod exists and language.pod does not.
             backUp(l);
             swapByHand(l);
             fs::rename(l.gameDir() + "/language.pod", l.gameDir() + "/lang.pod");
         },
         "vk2l-cli doctor --repair", false},
        {"unrecognised", [](CliFixture& l) { l.root.write("Game/language.pod", std::string(5000, '\x9c')); }, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        CliFixture launcher;
        launcher.installGame();
        c.make(launcher);
        // Health can't be told from an empty repair: "unrecognised" has no command to offer and is
        // still unhealthy.
        const bool healthy = std::string(c.state) == "unswapped" || std::string(c.state) == "swapped";

        const Finished doctor = launcher.cli({"doctor"});
        EXPECT_EQ(doctor.exitCode, healthy ? 0 : 1);
        // The line end is part of the match, or "State: swapped" would also be found in "State:
        // swapped-without-backup".
        EXPECT_TRUE(contains(doctor.out, "\nState: " + std::string(c.state) + "\n")) << doctor.out;
        EXPECT_TRUE(contains(doctor.out, "Language backup: ")) << doctor.out;
        EXPECT_TRUE(contains(doctor.out, "Lock: free\n")) << doctor.out;
        if (!c.repair.empty()) {
            // Only the start of the command has to match. The folders case stops at the opening
            // quote, because the path after it differs from run to run.
            EXPECT_TRUE(contains(doctor.out, "To put the game back: " + c.repair)) << doctor.out;
        }
        const nlohmann::json json = CliFixture::json(launcher.cli({"doctor", "--json"}));
        EXPECT_EQ(json.at("state"), c.state);
        EXPECT_EQ(json.at("healthy"), healthy);
        if (c.repair.empty())
            continue;

        // Where the player's choice matters, --repair asks first (here: --yes answers).
        const Finished repair = launcher.cli({"doctor", "--repair"});
        // stdin is an empty pipe, so nobody can answer the question: the command exits with 1, and
        // the same repair must then succeed with --yes.
        EXPECT_EQ(repair.exitCode, c.repairAsksFirst ? 1 : 0) << repair.out << repair.err;
        if (c.repairAsksFirst) {
            EXPECT_TRUE(contains(repair.err, "Nothing was repaired")) << repair.err;
            const Finished yes = launcher.cli({"doctor", "--repair", "--yes"});
            EXPECT_EQ(yes.exitCode, 0) << yes.out << yes.err;
        }
    }
}

// Leftovers are reported by full path, one to a line, for a file in the game folder and a folder
// in the launcher's, and they don't make the game unhealthy.
TEST(Doctor, SaysWhatInterruptedWorkLeftBehind)
{
    CliFixture launcher;
    launcher.installGame();
    launcher.root.write("Game/.W32ENSND.POD.vk2l-999999-0", "the temporary of a launch that was killed");
    launcher.root.makeFolder("Launcher/newpod");
    const Finished doctor = launcher.cli({"doctor"});
    EXPECT_EQ(doctor.exitCode, 0); // the game itself is fine
    EXPECT_TRUE(contains(doctor.out, "Left over: " + (launcher.root / "Game/.W32ENSND.POD.vk2l-999999-0") + "\n")) << doctor.out;
    EXPECT_TRUE(contains(doctor.out, "Left over: " + (launcher.root / "Launcher/newpod") + "\n")) << doctor.out;
}

} // namespace
} // namespace vk2l::test
