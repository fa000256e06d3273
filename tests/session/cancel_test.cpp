// Long work of the session cancelled by the player: each action ends as Cancelled with the game,
// the launcher's folder and the catalogue as they were.

#include "session_fixture.h"

#include "pod/pod_builder.h"
#include "support/folder_snapshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vk2l {
namespace {

namespace fs = std::filesystem;
using test::SessionFixture;

// The game's, the launcher's and the mods' folders (the settings store and its lock aside).
std::vector<std::map<std::string, std::string>> foldersOf(const SessionFixture& launcher)
{
    std::vector<std::map<std::string, std::string>> folders;
    for (const char* folder : {"Game", "Launcher", "Mods"})
        folders.push_back(test::folderSnapshot(launcher.root / folder));
    return folders;
}

TEST(SessionCancel, EachActionCancelledChangesNothing)
{
    const struct {
        const char* name;
        std::function<void(SessionFixture&)> before;
        const char* atStage; // "": before the work begins
        std::function<bool(SessionFixture&)> cancelled;
    } cases[] = {
        {"Backup", [](SessionFixture&) {}, "",
         [](SessionFixture& launcher) { return launcher.session->backup().result == GameResult::Cancelled; }},
        {"Restore", [](SessionFixture& launcher) { launcher.backUp(); }, "",
         [](SessionFixture& launcher) { return launcher.session->restore().result == GameResult::Cancelled; }},
        {"the launch, writing the archive", [](SessionFixture& launcher) { launcher.backUp(); }, "Writing the game's archive",
         [](SessionFixture& launcher) {
             const LaunchOutcome outcome = launcher.session->launch({true}, {});
             return outcome.result == LaunchOutcome::Result::Cancelled && outcome.rebuild.result == GameResult::Cancelled;
         }},
        {"the scan, before the archive", [](SessionFixture&) {}, "Reading the mods",
         [](SessionFixture& launcher) { return launcher.session->scan(false, true).cancelled; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SessionFixture launcher;
        c.before(launcher);
        launcher.addMod("Plain", {{"art/plain.tex", "plain"}});
        // A mod that comes as an archive, not yet unpacked.
        launcher.root.write("packed/art/packed.tex", "packed");
        launcher.root.makeFolder("Mods/[VK2L]Packed");
        BuildPod(launcher.root / "packed", launcher.root / "Mods/[VK2L]Packed/packed.pod");
        const auto folders = foldersOf(launcher);
        const std::vector<std::string> catalogue = launcher.session->modNames();

        launcher.player.cancelNextTask(c.atStage);
        EXPECT_TRUE(c.cancelled(launcher));
        EXPECT_EQ(foldersOf(launcher), folders);
        EXPECT_EQ(launcher.session->modNames(), catalogue);
        EXPECT_FALSE(fs::exists(launcher.root / "start-record")); // nothing was started
        launcher.player.verifyDone();
    }
}

TEST(SessionCancel, AnArchiveBeingUnpackedIsUnpackedWholeAndTheScanStopsAfterIt)
{
    SessionFixture launcher;
    launcher.root.write("packed/art/a.tex", "a");
    launcher.root.write("packed/art/b.tex", "b");
    launcher.root.makeFolder("Mods/[VK2L]Packed");
    BuildPod(launcher.root / "packed", launcher.root / "Mods/[VK2L]Packed/packed.pod");

    launcher.player.cancelNextTask("Unpacking packed.pod");
    EXPECT_TRUE(launcher.session->scan(false, true).cancelled);
    EXPECT_TRUE(launcher.session->modNames().empty()) << "the catalogue of before the scan";
    EXPECT_EQ(test::treeOf(launcher.root / "Mods/[VK2L]Packed"), (std::vector<std::string>{"art/", "art/a.tex", "art/b.tex"}));
    // The next scan lists the mod with the files of its archive.
    EXPECT_FALSE(launcher.session->scan(false, true).cancelled);
    ASSERT_EQ(launcher.session->state.Mods.size(), 1u);
    EXPECT_EQ(launcher.session->state.Mods[0].Files.size(), 2u);
}

} // namespace
} // namespace vk2l
