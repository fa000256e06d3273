// "Launch!" through the session: the conflict question, the rebuild under the lock, the game's
// start, and the executable loop.

#include "session_fixture.h"

#include "launch/conflict_check.h"
#include "launch/launch_fingerprint.h"
#include "platform/fs/file_stamp.h"
#include "pod/tpod.h"
#include "session/texts.h"
#include "support/folder_snapshot.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vk2l {
namespace {

namespace fs = std::filesystem;
using test::SessionFixture;
using test::folderSnapshot;

// Runs the four player actions in the order they depend on each other: Backup swaps the archives,
// the launch rebuilds from that backup, and Restore undoes both.
TEST(SessionLaunch, TheWholeCycleFromBackupToRestore)
{
    SessionFixture launcher;
    // Read before Backup touches the game, so that the last check compares Restore's result with
    // the untouched file byte for byte.
    const std::string language = launcher.root.read("Game/language.pod");
    launcher.backUp();
    launcher.addMod("Skin", {{"EN/text0.dlg", "a new line"}, {"art/skin.tex", "skin"}});
    launcher.addMod("Other", {{"ui/x.tex", "x"}});

    // The first argument holds one tick for each row of the catalogue, so two mods need two
    // values.
    const LaunchOutcome outcome = launcher.session->launch({true, true}, {});
    EXPECT_EQ(outcome.result, LaunchOutcome::Result::Started);
    // The game has no working folder of its own: it starts in the launcher's.
    EXPECT_EQ(launcher.started.record(), "argc=1\narg=" + launcher.root / "Game/morva2.exe" + "\ncwd="
                                             + launcher.root / "Launcher" + "\n");
    TPOD built;
    ASSERT_TRUE(built.Open(launcher.root / "Game/W32ENSND.POD"));
    // The mods bring three files but the count grows by two: EN/text0.dlg adds no entry, while
    // art/skin.tex and ui/x.tex each add one.
    EXPECT_EQ(built.count, 302u); // the backup's 300 entries and the two new files
    // Closed before Restore works on the game's files, so that the test itself does not keep the
    // archive open.
    built.Close();

    EXPECT_EQ(launcher.session->restore().result, GameResult::Done);
    EXPECT_EQ(launcher.root.read("Game/language.pod"), language);
}

TEST(SessionLaunch, ALaunchWithNothingChangedStartsTheGameOnTheArchiveItFindsUntilBackupOrRestore)
{
    SessionFixture launcher;
    launcher.backUp();
    launcher.addMod("Skin", {{"art/skin.tex", "skin"}});
    const fs::path archive = launcher.root / "Game/W32ENSND.POD";
    const fs::path record = lastLaunchPath(launcher.root / "Launcher");
    // This launch has to write the archive, because the stamp taken next is the baseline for the
    // rest of the test: equal after an unchanged launch, different after a forced one.
    ASSERT_FALSE(launcher.session->launch({true}, {}).archiveUpToDate);
    const std::optional<FileStamp> written = fileStamp(archive);

    // Without this the record of the first start would still be there, and the check that the game
    // started again would pass on it.
    launcher.started.forget();
    const LaunchOutcome again = launcher.session->launch({true}, {});
    EXPECT_EQ(again.result, LaunchOutcome::Result::Started);
    EXPECT_TRUE(again.archiveUpToDate);
    EXPECT_EQ(fileStamp(archive), written);
    EXPECT_NE(launcher.started.record(), ""); // the game started again, on the archive it found

    // Mods and ticks are the same as before, so only this option can account for the new stamp.
    LaunchOptions rebuild;
    rebuild.rebuild = true;
    const LaunchOutcome forced = launcher.session->launch({true}, rebuild);
    EXPECT_EQ(forced.result, LaunchOutcome::Result::Started);
    EXPECT_FALSE(forced.archiveUpToDate);
    EXPECT_NE(fileStamp(archive), written);

    // Restore drops the record; after Backup the archive is rebuilt.
    ASSERT_TRUE(fs::exists(record));
    // The record was just seen to exist, so its absence afterwards shows that Restore removed it.
    EXPECT_EQ(launcher.session->restore().result, GameResult::Done);
    EXPECT_FALSE(fs::exists(record));
    launcher.backUp();
    // The mod and its tick have not changed since the earlier launches, so the rebuild here comes
    // from Restore and Backup alone. The launch after it finds the fresh archive up to date.
    EXPECT_FALSE(launcher.session->launch({true}, {}).archiveUpToDate);
    EXPECT_TRUE(launcher.session->launch({true}, {}).archiveUpToDate);
}

TEST(SessionLaunch, AnArchivePastTheFormatsLimitIsRefusedBeforeAnythingIsWrittenNamingTheLargestMods)
{
    SessionFixture launcher;
    launcher.backUp();
    // Sparse files: sizes the archive would have to hold, with nothing of them written.
    const std::vector<std::pair<std::string, std::uintmax_t>> mods{
        {"Middle", 300u << 20}, {"Small", 5}, {"Huge", 1200u << 20}, {"Large", 700u << 20}};
    // Each mod is added with a one-byte file that is then stretched. Large, the last, is stretched
    // after the last reading of the catalogue, yet the message below must give it 700 MiB, so the
    // launch has to go by the size on disk.
    for (const auto& [name, size] : mods) {
        launcher.addMod(name, {{"art/" + name + ".tex", "x"}});
        fs::resize_file(launcher.root / ("Mods/[VK2L]" + name + "/art/" + name + ".tex"), size);
    }
    // Both snapshots are taken after the mods are stretched and before the launch, so a difference
    // can only come from the launch.
    const auto game = folderSnapshot(launcher.root / "Game");
    const auto launcherFiles = folderSnapshot(launcher.root / "Launcher");

    const LaunchOutcome outcome = launcher.session->launch({true, true, true, true}, {});
    EXPECT_EQ(outcome.result, LaunchOutcome::Result::Refused);
    EXPECT_EQ(outcome.rebuild.result, GameResult::ArchiveTooLarge);
    EXPECT_EQ(folderSnapshot(launcher.root / "Game"), game); // no temporary beside the slot either
    EXPECT_EQ(folderSnapshot(launcher.root / "Launcher"), launcherFiles);

    const Message told = gameOutcomeMessage(outcome.rebuild, GameAction::Launch, windowWords());
    EXPECT_EQ(told.kind, Player::Kind::Error);
    // The mods alone hold 300 + 1200 + 700 MiB and 5 bytes, which already passes 2200 MiB whatever
    // the game's own entries add. The unsigned literal matters: 2200 << 20 does not fit a 32-bit
    // int.
    ASSERT_GT(outcome.rebuild.archiveBytes, (2200u << 20));
    // 2200 MiB / 1024 is about 2.15, shown as 2.1 GiB. The mods are named from the largest down,
    // not in the order they were added, and Small is left out.
    EXPECT_EQ(told.text, "The game's archive would be 2.1 GiB (" + byteCount(outcome.rebuild.archiveBytes)
                             + " bytes), and the game cannot read an archive of 2 GiB or more. Nothing was written.\r\n"
                               "The ticked mods that bring the most: \"Huge\" (1.2 GiB), \"Large\" (700 MiB), "
                               "\"Middle\" (300 MiB).\r\nLeave some of them out, then press \"Launch!\" again.");

    // Without them the game starts, and says so in numbers the player reads.
    const std::vector<std::string> listed = launcher.session->modNames();
    // Ticks go by row, so they are built from the session's own list instead of assuming the order
    // in which the mods were added.
    std::vector<bool> smallOnly;
    for (const std::string& name : listed)
        smallOnly.push_back(name == "Small");
    const LaunchOutcome small = launcher.session->launch(smallOnly, {});
    ASSERT_EQ(small.result, LaunchOutcome::Result::Started);
    EXPECT_NE(launcher.started.record(), ""); // the first start: the refused launch started nothing
    EXPECT_EQ(launchMemo(small), "Game started: morva2.exe, 1 mod, archive "
                                     + sizeText(fs::file_size(launcher.root / "Game/W32ENSND.POD")));
}

TEST(SessionTexts, SizesReadAsAPlayerReadsThem)
{
    // Worked values: (3 << 20) / 2 is 1.5 MiB, and (1 << 30) + (1 << 29) / 5 is 1 GiB and a tenth.
    // 3 << 40 stays in GiB as 3 * 1024 = 3072, and needs the 64-bit type because the shift exceeds
    // 32 bits.
    const std::vector<std::pair<std::uint64_t, std::string>> cases{
        {0, "0 bytes"},           {1, "1 byte"},          {1023, "1023 bytes"},        {1024, "1.0 KiB"},
        {(3u << 20) / 2, "1.5 MiB"}, {700u << 20, "700 MiB"}, {(1u << 30) + (1u << 29) / 5, "1.1 GiB"},
        {std::uint64_t{3} << 40, "3072 GiB"}};
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(sizeText(bytes), text) << bytes;
}

TEST(SessionLaunch, StoppingAtTheConflictQuestionTouchesNothing)
{
    SessionFixture launcher;
    launcher.backUp();
    launcher.addMod("Alpha", {{"art/x.tex", "a"}});
    // The two paths differ only in case and must still count as the same file.
    launcher.addMod("Beta", {{"ART/X.TEX", "b"}});
    const std::string before = launcher.root.read("Game/W32ENSND.POD");
    // The answer is scripted before the launch, since the question comes up inside that call.
    launcher.player.expect(Player::Kind::Warning,
                           "Conflicts detected between :\r\n- BETA and ALPHA\r\n\r\nDo you want to continue anyway?",
                           Player::Answer::No);
    EXPECT_EQ(launcher.session->launch({true, true}, {}).result, LaunchOutcome::Result::Stopped);
    EXPECT_EQ(launcher.root.read("Game/W32ENSND.POD"), before);
    EXPECT_FALSE(fs::exists(launcher.root / "start-record")); // nothing was started
}

TEST(SessionLaunch, AGameThatCannotBeLaunchedAsksNoQuestionFirst)
{
    // The same clash as in the test above, but with no Backup and no scripted answer.
    SessionFixture launcher;
    launcher.addMod("Alpha", {{"art/x.tex", "a"}});
    launcher.addMod("Beta", {{"ART/X.TEX", "b"}});
    // Not backed up: the launch is refused; asking about the clash first would ask in vain.
    const LaunchOutcome outcome = launcher.session->launch({true, true}, {});
    EXPECT_EQ(outcome.result, LaunchOutcome::Result::Refused);
    EXPECT_EQ(outcome.rebuild.result, GameResult::NotSwapped);
    EXPECT_EQ(gameOutcomeMessage(outcome.rebuild, GameAction::Launch, windowWords()).text,
              "The game's archives are not swapped, so there is nothing for a launch to rebuild: press \"Backup\" first.");
}

TEST(SessionLaunch, TheGameFolderIsAskedForAgainUntilItHoldsTheGameOrThePlayerGivesUp)
{
    SessionFixture launcher;
    launcher.backUp();
    fs::remove(launcher.root / "Game/morva2.exe");
    int asked = 0;
    // The callback answers true on the first call (1 < 2) and false on the second (2 < 2), so the
    // launch asks twice and then gives up.
    const LaunchOutcome gaveUp = launcher.session->launch({}, {true, [&] { return ++asked < 2; }, false, {}});
    EXPECT_EQ(gaveUp.result, LaunchOutcome::Result::NoGameProgram);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(fs::exists(launcher.root / "start-record")); // nothing was started

    // A folder with both programs starts "morva2.exe".
    launcher.root.write("Game/vk2.exe", "MZ");
    launcher.started.placeGame(launcher.root / "Game/morva2.exe");
    EXPECT_EQ(launcher.session->launch({}, {}).result, LaunchOutcome::Result::Started);
    // The closing newline makes the match cover the whole path, up to its end.
    EXPECT_NE(launcher.started.record().find("arg=" + launcher.root / "Game/morva2.exe" + "\n"), std::string::npos);
}

} // namespace
} // namespace vk2l
