// vk2l-cli doctor in each state of the game: what it says the state is, whether the game is
// healthy, the command that puts it back, and --repair carrying that command out.

#include "cli_fixture.h"

#include "launch/launcher_settings.h"
#include "sample_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif
#include <functional>

namespace vk2l::test {
namespace {

namespace fs = std::filesystem;

// A plain substring search with no anchoring, so expected texts bring their own line ends where a
// whole line must match: "\nState: swapped\n" cannot be satisfied by a line that reads "State:
// swapped-without-backup".
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The backup command also swaps the two archives, which is why the "swapped" case needs nothing
// more than this call. A failed ASSERT here returns from this helper only; the calling test goes
// on.
void backUp(const CliFixture& launcher) { ASSERT_EQ(launcher.cli({"backup"}).exitCode, 0); }

// Exchanges the two archives' names without touching the launcher's backup. After backUp() this
// gives each file its first name again.
void swapByHand(const CliFixture& launcher)
{
    const fs::path game = launcher.gameDir();
    // lang.pod parks the first file. Renaming straight onto W32ENSND.POD would replace that
    // archive, and its contents would be lost.
    fs::rename(game / "language.pod", game / "lang.pod");
    fs::rename(game / "W32ENSND.POD", game / "language.pod");
    fs::rename(game / "lang.pod", game / "W32ENSND.POD");
}

TEST(Doctor, NamesEachStateAndTheCommandThatPutsTheGameBack)
{
    const struct {
        const char* state;
        std::function<void(CliFixture&)> make;
        // Matched as the beginning of the command, so a case can stop before the part that varies:
        // "folders --game '" ends at the quote because the folder after it differs on each run. It
        // is also empty for "unrecognised", which is not healthy but has no repair that this test
        // tries.
        std::string repair; // the command doctor names; "" for a healthy game
        bool repairAsksFirst;
    } cases[] = {
        {"unswapped", [](CliFixture&) {}, "", false},
        {"swapped", [](CliFixture& l) { backUp(l); }, "", false},
        {"swapped-without-backup",
         [](CliFixture& l) {
             backUp(l);
             // The game's files stay swapped; only the launcher's copy goes.
             fs::remove(l.launcherDir() + "/language.backup");
         },
         "vk2l-cli restore", false},
        {"originals-back",
         [](CliFixture& l) {
             backUp(l);
             swapByHand(l);
             // The newer game is made in a folder of its own and only its language.pod is copied
             // over, so the rest of Game/ stays as it was. The backup in Launcher/ predates this
             // language.pod.
             sample::GameOptions newer;
             newer.languageEntries = 301;
             sample::makeGame(l.root / "Updated", newer);
             l.root.write("Game/language.pod", l.root.read("Updated/language.pod"));
         },
         "vk2l-cli backup", true},
        {"backup-of-another-game",
         [](CliFixture& l) {
             backUp(l);
             sample::makeGame(l.root / "Second");
             // The backup was taken from Game/, and from here on the remembered game folder is
             // Second/, which was never backed up.
             l.rememberString(setting::VK2InstallDir, l.root / "Second");
         },
         "vk2l-cli folders --game '", true},
        {"damaged-backup",
         [](CliFixture& l) {
             backUp(l);
             fs::resize_file(l.launcherDir() + "/language.backup", 2000);
         },
         "vk2l-cli restore", false},
        {"interrupted",
         [](CliFixture& l) {
             backUp(l);
             swapByHand(l);
             // Leaves the folder as it stands after the first of swapByHand()'s three renames:
             // lang.pod and W32ENSND.POD are there, language.pod is not.
             fs::rename(l.gameDir() + "/language.pod", l.gameDir() + "/lang.pod");
         },
         "vk2l-cli doctor --repair", false},
        {"unrecognised", [](CliFixture& l) { l.root.write("Game/language.pod", std::string(5000, '\x9c')); }, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        // A new fixture for each state, so that no backup, setting or renamed archive carries over
        // from the case before.
        CliFixture launcher;
        launcher.installGame();
        c.make(launcher);
        const bool healthy = std::string(c.state) == "unswapped" || std::string(c.state) == "swapped";

        const Finished doctor = launcher.cli({"doctor"});
        // The exit code alone tells a script the verdict: 0 for the two healthy states, 1 for the
        // six others, "unrecognised" included.
        EXPECT_EQ(doctor.exitCode, healthy ? 0 : 1);
        EXPECT_TRUE(contains(doctor.out, "\nState: " + std::string(c.state) + "\n")) << doctor.out;
        EXPECT_TRUE(contains(doctor.out, "Language backup: ")) << doctor.out;
        EXPECT_TRUE(contains(doctor.out, "Lock: free\n")) << doctor.out;
        if (!c.repair.empty()) {
            EXPECT_TRUE(contains(doctor.out, "To put the game back: " + c.repair)) << doctor.out;
        }
        // A second run on the same game: it must find the same state, so a doctor without --repair
        // may not have changed it.
        const nlohmann::json json = CliFixture::json(launcher.cli({"doctor", "--json"}));
        EXPECT_EQ(json.at("state"), c.state);
        EXPECT_EQ(json.at("healthy"), healthy);
        if (c.repair.empty())
            continue;

        // Where the player's choice matters, --repair asks first (here: --yes answers).
        const Finished repair = launcher.cli({"doctor", "--repair"});
        // The command's stdin is an empty pipe, so a question gets no answer and must end in exit
        // code 1 with nothing done. The run with --yes below then starts from the state this one
        // left.
        EXPECT_EQ(repair.exitCode, c.repairAsksFirst ? 1 : 0) << repair.out << repair.err;
        if (c.repairAsksFirst) {
            EXPECT_TRUE(contains(repair.err, "Nothing was repaired")) << repair.err;
            const Finished yes = launcher.cli({"doctor", "--repair", "--yes"});
            EXPECT_EQ(yes.exitCode, 0) << yes.out << yes.err;
        }
    }
}

TEST(Doctor, ListsWhatKilledCommandsLeftWithSizesAndRepairRemovesOnlyThat)
{
    CliFixture launcher;
    launcher.installGame();
    launcher.makeMod("Skin", {{"art/skin.tex", "a skin"}});
    // One temporary of the launcher's naming in each folder it writes, each with a writer that is
    // gone, and what an older version kept aside, which is the player's to throw away.
    const struct {
        std::string file;
        std::string contents;
        // The length of contents, written out by hand; change both together. For the install
        // folder it is the sum of its files, here the one file of 16 bytes.
        std::uint64_t bytes;
    } temporaries[] = {
        {"Game/.W32ENSND.POD.vk2l-999999-0", "a launch's partial archive", 26},
        {"Game/system/.morva.ini.vk2l-999999-1", "half a settings file", 20},
        {"Launcher/.language.backup.vk2l-999999-2", "half a backup", 13},
#ifndef _WIN32 // installs unpack (and the settings live in files) on Linux
        {"Mods/.vk2l-install-999999-3/art/a.tex", "an unpacked file", 16},
        {"registry/Software/Mallowen/.VK2Launcher.reg.vk2l-999999-4", "half the settings", 17},
#endif
    };
    for (const auto& t : temporaries)
        launcher.root.write(t.file, t.contents);
    // Listed like the temporaries below, but not of their naming, so --repair has to leave it.
    launcher.root.write("Launcher/newpod/x", "scratch");
    // An old file that a replace put aside, whose target is gone: it is that file now.
    launcher.root.write("Game/.morva.cfg.vk2l-replaced-999999-0", "the only copy");
#ifndef _WIN32
    // The old mod that a replacing install put aside and could not take back.
    launcher.root.write("Mods/.vk2l-install-999999-5-replaced/art/old.tex", "the old mod");
#endif

    const Finished doctor = launcher.cli({"doctor"});
    EXPECT_EQ(doctor.exitCode, 1) << "a game folder with a partial archive in it is not healthy:\n" << doctor.out;
    for (const auto& t : temporaries) {
        const fs::path file = launcher.root / t.file;
        // An install's leftover is reported as its whole folder, not file by file:
        // Mods/.vk2l-install-999999-3/art/a.tex is listed two levels up, as
        // Mods/.vk2l-install-999999-3.
        const fs::path listed = t.file.starts_with("Mods/") ? file.parent_path().parent_path() : file;
        EXPECT_TRUE(contains(doctor.out, "Left over: " + listed.string() + " (" + std::to_string(t.bytes) + " bytes)\n"))
            << doctor.out;
    }
    EXPECT_TRUE(contains(doctor.out, "Left over: " + (launcher.root / "Launcher/newpod") + " (7 bytes)\n")) << doctor.out;
    EXPECT_TRUE(contains(doctor.out, "vk2l-cli doctor --repair")) << doctor.out;
    EXPECT_TRUE(contains(doctor.out, "Left over: " + (launcher.root / "Game/.morva.cfg.vk2l-replaced-999999-0") + " (13 bytes)\n"))
        << doctor.out;
#ifndef _WIN32
    EXPECT_TRUE(contains(doctor.out, "Left over: " + (launcher.root / "Mods/.vk2l-install-999999-5-replaced") + " (11 bytes)\n"))
        << doctor.out;
#endif
    const nlohmann::json json = CliFixture::json(launcher.cli({"doctor", "--json"}));
    EXPECT_EQ(json.at("healthy"), false);
#ifdef _WIN32
    // Three temporaries, newpod and the replaced morva.cfg: 5 entries.
    EXPECT_EQ(json.at("leftovers").size(), std::size(temporaries) + 2);
#else
    // Five temporaries, newpod, the replaced morva.cfg and the replaced mod: 8 entries. An exact
    // count also catches a leftover that is listed twice.
    EXPECT_EQ(json.at("leftovers").size(), std::size(temporaries) + 3);
#endif
    // Compared as a whole object, so an added or renamed key fails here too. The search leaves the
    // order of the list open.
    const nlohmann::json partial = {{"file", launcher.root / "Game/.W32ENSND.POD.vk2l-999999-0"}, {"bytes", 26}, {"inUse", false}};
    EXPECT_NE(std::find(json.at("leftovers").begin(), json.at("leftovers").end(), partial), json.at("leftovers").end())
        << json.at("leftovers").dump();
    // The mod list never shows an install's folder.
    const Finished mods = launcher.cli({"mods"});
    EXPECT_FALSE(contains(mods.out, "vk2l-install")) << mods.out;

    // No --yes: removing temporaries whose writers are gone needs no answer from the player.
    const Finished repair = launcher.cli({"doctor", "--repair"});
    EXPECT_EQ(repair.exitCode, 0) << repair.out << repair.err;
    EXPECT_TRUE(contains(repair.out, "Removed: " + (launcher.root / "Game/.W32ENSND.POD.vk2l-999999-0") + " (26 bytes)"))
        << repair.out;
    for (const auto& t : temporaries)
        EXPECT_FALSE(fs::exists(launcher.root / t.file)) << t.file;
#ifndef _WIN32
    // The loop above checked only the file inside; the install's folder itself must be gone as
    // well.
    EXPECT_FALSE(fs::exists(launcher.root / "Mods/.vk2l-install-999999-3"));
#endif
    EXPECT_TRUE(fs::exists(launcher.root / "Launcher/newpod/x")) << "only temporaries go";
    EXPECT_TRUE(fs::exists(launcher.root / "Game/.morva.cfg.vk2l-replaced-999999-0")) << "the only copy of a file goes";
#ifndef _WIN32
    EXPECT_TRUE(fs::exists(launcher.root / "Mods/.vk2l-install-999999-5-replaced/art/old.tex")) << "the player's old mod goes";
#endif
    EXPECT_TRUE(fs::exists(launcher.root / "Mods/[VK2L]Skin/art/skin.tex"));
    const Finished after = launcher.cli({"doctor"});
    // Healthy again although newpod and the files put aside are still there: what --repair keeps
    // on purpose must not hold the exit code at 1 for good.
    EXPECT_EQ(after.exitCode, 0) << after.out;
}

TEST(Doctor, ATemporaryThatAWriterHoldsIsNeitherLeftOverNorRemoved)
{
    CliFixture launcher;
    launcher.installGame();
    const std::string file = launcher.root.write("Game/.W32ENSND.POD.vk2l-999999-0", "being written elsewhere");
#ifdef _WIN32
    // Others may still read or delete the file while this handle is open, but not open it for
    // writing. The system would therefore allow its removal, and only doctor's own check keeps it.
    const HANDLE held = CreateFileW(fs::path(file).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                                    FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
#else
    // The lock belongs to this open file, so the commands started below, which open the file
    // themselves, meet it as another process's. O_CLOEXEC keeps the descriptor from being
    // inherited by them.
    const int held = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    // LOCK_NB makes a lock that cannot be had fail the test at once instead of hanging it.
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
#endif
    // Both commands have to run before the file is closed, since closing it ends the hold. Their
    // results are checked afterwards.
    const Finished doctor = launcher.cli({"doctor", "--repair"});
    const Finished backup = launcher.cli({"backup"});
#ifdef _WIN32
    CloseHandle(held);
#else
    ::close(held);
#endif
    // A temporary in use does not count against the game's health, unlike the abandoned one of the
    // same name in the test above.
    EXPECT_EQ(doctor.exitCode, 0) << doctor.out << doctor.err;
    EXPECT_TRUE(contains(doctor.out, "Being written: " + file + " (23 bytes)\n")) << doctor.out;
    EXPECT_EQ(backup.exitCode, 0) << backup.err;
    EXPECT_TRUE(fs::exists(file));
}

} // namespace
} // namespace vk2l::test
