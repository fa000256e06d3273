// The ways a player could lose the game's archives, each tried through the real vk2l-cli on a
// sample game: every one ends with both original archives kept, and with a message that says
// what the files are now and which command goes on from there.

#include "cli_fixture.h"

#include "launch/launcher_settings.h"
#include "sample_game.h"

#include <map>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace vk2l::test {
namespace {

namespace fs = std::filesystem;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Keeps the two original archives as they were before any command ran, so that each test can find
// out afterwards where they went. The language archive is compared by content, since a backup or a
// restored file may be a copy. The sound archive is compared by identity, which also shows the
// swap: after a backup, language.pod has the sound archive's identity.
class GameSafety : public testing::Test {
protected:
    void SetUp() override
    {
        // The originals must be read before the first backup, because from then on the same names
        // stand for other files.
        launcher.installGame();
        language = readFile(launcher.gameDir() + "/language.pod");
        sound = launcher.identity(launcher.gameDir() + "/W32ENSND.POD");
    }

    // ASSERT_EQ can only be used in a function that returns void, so this helper reports its
    // failure itself and hands nothing back.
    void backUp() const { ASSERT_EQ(launcher.cli({"backup"}).exitCode, 0); }
    std::string game(const std::string& file) const { return launcher.root / ("Game/" + file); }
    std::string inLauncher(const std::string& file) const { return launcher.root / ("Launcher/" + file); }
    // Every file of the game folder and the launcher's folder, with its identity.
    std::map<std::string, std::string> files() const
    {
        std::map<std::string, std::string> found;
        for (const std::string& folder : {launcher.gameDir(), launcher.launcherDir()}) {
            // Only the top level of each folder is listed. Two results are equal only if no file
            // there was added, removed, renamed or replaced, which is how the tests show that a
            // refused command changed nothing.
            for (const auto& entry : fs::directory_iterator(folder)) {
                if (entry.is_regular_file())
                    found[entry.path().string()] = launcher.identity(entry.path().string());
            }
        }
        return found;
    }
    void expectHealthy() const
    {
        const Finished doctor = launcher.cli({"doctor"});
        EXPECT_EQ(doctor.exitCode, 0) << doctor.out << doctor.err;
    }

    CliFixture launcher;
    std::string language; // the game's own language archive
    std::string sound;    // the sound archive's identity
};

TEST_F(GameSafety, RestoreWithADamagedBackupNeverDestroysTheGoodCopy)
{
    // No launch since the backup: the untouched archive is still in the game's folder.
    backUp();
    // Cutting the file short leaves a backup that exists under its right name but can't be used,
    // so its mere presence must not satisfy launch or restore.
    fs::resize_file(inLauncher("language.backup"), 2000);
    // Kept so that the end of the test can show that the damaged file was set aside under a new
    // name with its bytes unchanged, not deleted.
    const std::string damaged = readFile(inLauncher("language.backup"));
    // The launch has to stop here: a rebuild would write over the last good copy of the language
    // archive, which is still in the game's folder.
    const Finished launch = launcher.cli({"launch", "--no-start"});
    EXPECT_EQ(launch.exitCode, 1);
    EXPECT_TRUE(contains(launch.err, "is damaged (")) << launch.err;
    EXPECT_TRUE(contains(launch.err, "Run `vk2l-cli restore`")) << launch.err;
    const Finished restore = launcher.cli({"restore"});
    EXPECT_EQ(restore.exitCode, 0) << restore.err;
    EXPECT_TRUE(contains(restore.out, "Original language.pod restored: it was still in the game's folder.")) << restore.out;
    EXPECT_EQ(readFile(game("language.pod")), language);
    EXPECT_EQ(launcher.identity(game("W32ENSND.POD")), sound);
    EXPECT_EQ(readFile(inLauncher("language.backup.damaged")), damaged);
    expectHealthy();
}

TEST_F(GameSafety, ADamagedBackupAfterALaunchChangesNothing)
{
    launcher.makeMod("Skin", {{"art/skin.tex", "a skin"}});
    launcher.rememberString(setting::Selectedmods, "Skin\r");
    backUp();
    // This launch is what separates this test from the one before: the archive in the game's
    // folder is now a rebuilt one with the mod in it, so the damaged backup has no untouched copy
    // to fall back on.
    ASSERT_EQ(launcher.cli({"launch", "--no-start"}).exitCode, 0);
    fs::resize_file(inLauncher("language.backup"), 2000);
    // Taken after the damage, so the comparison below covers the restore alone.
    const auto before = files();
    const Finished restore = launcher.cli({"restore"});
    EXPECT_EQ(restore.exitCode, 1);
    EXPECT_TRUE(contains(restore.err, "Nothing was changed: a damaged backup is never copied over anything.")) << restore.err;
    EXPECT_EQ(files(), before);
    // The game stays swapped: the sound archive is still found under the language archive's name.
    EXPECT_EQ(launcher.identity(game("language.pod")), sound);
}

TEST_F(GameSafety, ABackupIsNeverRestoredIntoAnotherGame)
{
    // The backup is made while the first game is the chosen one, which ties it to that folder. The
    // second game is created and chosen only afterwards.
    backUp();
    const std::string second = launcher.root / "Second Game";
    sample::makeGame(second);
    const std::string secondLanguage = readFile(second + "/language.pod");
    const std::string secondSound = launcher.identity(second + "/W32ENSND.POD");

    // Changing the folder is allowed and exits with 0, but the output must name the game left
    // swapped and the commands that lead back to it.
    const Finished folders = launcher.cli({"folders", "--game", second});
    EXPECT_EQ(folders.exitCode, 0) << folders.err;
    EXPECT_TRUE(contains(folders.out, "The game in \"" + launcher.gameDir() + "\" stays swapped")) << folders.out;
    EXPECT_TRUE(contains(folders.out, "run `vk2l-cli folders --game '" + launcher.gameDir() + "'` and run `vk2l-cli restore`"))
        << folders.out;
    // All three commands would touch a game's archives, so each must notice that the backup at
    // hand is from another folder. They run one after another on the same files, and the checks
    // below the loop cover their combined effect.
    const std::vector<std::vector<std::string>> commands = {{"restore"}, {"backup"}, {"launch", "--no-start"}};
    for (const auto& command : commands) {
        SCOPED_TRACE(command.front());
        const Finished run = launcher.cli(command);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(contains(run.err, "belongs to \"" + launcher.gameDir() + "\"")) << run.err;
    }
    EXPECT_EQ(readFile(second + "/language.pod"), secondLanguage);
    EXPECT_EQ(launcher.identity(second + "/W32ENSND.POD"), secondSound);
    // The first game is swapped still, with its backup, until it is restored from its own folder.
    EXPECT_EQ(readFile(inLauncher("language.backup")), language);
    EXPECT_EQ(launcher.identity(game("language.pod")), sound);
}

TEST_F(GameSafety, ARefusedArchiveNeverBlocksTheGame)
{
    std::string noise(3000, '\0');
    // A fixed formula gives the same bytes on every run. Byte 0 is 0, so the file can't begin with
    // "POD"; for i = 1 the shifted product is 324027, whose low byte is 187.
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 2654435761u) >> 13);
    noise[3] = 'x'; // not a version the game knows either
    // The loose texture gives the mod something usable beside the archive that is refused.
    launcher.makeMod("Noise", {{"noise.pod", noise}, {"art/noise.tex", "a texture"}});
    backUp();
    ASSERT_EQ(launcher.cli({"select", "Noise"}).exitCode, 0);

    // The bad archive is reported by name with the reason, but the command still exits with 0: one
    // unreadable archive is no failure of the whole list.
    const Finished mods = launcher.cli({"mods"});
    EXPECT_EQ(mods.exitCode, 0) << mods.err;
    EXPECT_TRUE(contains(mods.out, "Mod Noise: the archive \"noise.pod\" was not unpacked: not a POD archive: it does not "
                                   "begin with \"POD\".")) << mods.out;
    std::vector<std::string> arguments = {"launch", "--yes", "--"};
    for (const std::string& word : CliFixture::shellCommand("echo the game started", "echo the game started"))
        arguments.push_back(word);
    const Finished launch = launcher.cli(arguments);
    EXPECT_EQ(launch.exitCode, 0) << launch.err;
    // The whole output is compared, so the launch may add no text of its own to what the started
    // program prints.
    EXPECT_EQ(launch.out, "the game started\n");
    // The refused archive stays in the mod's folder byte for byte; it is neither deleted nor
    // moved.
    EXPECT_EQ(readFile(launcher.modDir() + "/[VK2L]Noise/noise.pod"), noise);
}

TEST_F(GameSafety, BackupTakesOnlyALanguageArchiveTheReaderAccepts)
{
    // Written over the sample game's archive after SetUp, so the file has the right name and a
    // plausible size but no POD header. A check of the name alone would let it through.
    launcher.root.write("Game/language.pod", std::string(5000, '\x9c'));
    const auto before = files();
    const Finished backup = launcher.cli({"backup"});
    EXPECT_EQ(backup.exitCode, 1);
    EXPECT_EQ(backup.err, "Language.pod is not an original language.pod: it is not a POD archive: it does not begin with "
                          "\"POD\". Nothing was swapped. Please reinstall Velkaranth 2, or let your store client check "
                          "the game's files, to get the original back.\n");
    EXPECT_EQ(files(), before);
}

TEST_F(GameSafety, TheSwappedStateIsReadFromTheFilesAndEveryMessageNamesAWayOut)
{
    backUp();
    // Without a launch in between, the untouched language archive is still in the game's folder
    // under another name. That is why restore can succeed below even though the backup is gone.
    fs::remove(inLauncher("language.backup"));
    const nlohmann::json status = CliFixture::json(launcher.cli({"status", "--json"}));
    // No setting is changed by deleting the file, so this state can only come from looking at the
    // files themselves.
    EXPECT_EQ(status.at("state"), "swapped-without-backup");
    EXPECT_EQ(status.at("swapped"), true);

    const Finished launch = launcher.cli({"launch", "--no-start"});
    EXPECT_EQ(launch.exitCode, 1);
    EXPECT_TRUE(contains(launch.err, "run `vk2l-cli restore` to swap them back, then run `vk2l-cli backup`.")) << launch.err;
    // Backup must refuse while the files are swapped, since language.pod is the sound archive at
    // this point and saving it would produce a wrong backup.
    const Finished backup = launcher.cli({"backup"});
    EXPECT_EQ(backup.exitCode, 1);
    EXPECT_TRUE(contains(backup.err, "To swap them back, run `vk2l-cli restore`; then run `vk2l-cli backup`.")) << backup.err;
    // The way out works, step by step.
    EXPECT_EQ(launcher.cli({"restore"}).exitCode, 0);
    EXPECT_EQ(readFile(game("language.pod")), language);
    EXPECT_EQ(launcher.cli({"backup"}).exitCode, 0);
    EXPECT_EQ(launcher.cli({"launch", "--no-start"}).exitCode, 0);
    expectHealthy();
}

TEST_F(GameSafety, LaunchRunsAProgramOnlyAfterTheSeparator)
{
    backUp();
    const std::string archive = launcher.identity(launcher.gameArchive());
    // Both words are real options without their dashes. Taken as programs to run, they would make
    // a mistyped option look like a command.
    for (const char* word : {"yes", "no-start"}) {
        SCOPED_TRACE(word);
        const Finished run = launcher.cli({"launch", word});
        // Exit code 2 marks a wrong command line, unlike the 1 of a command that was understood
        // but refused or failed.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(contains(run.err, "\"" + std::string(word) + "\" is not an option of launch: a program to run comes "
                                      "after --")) << run.err;
    }
    EXPECT_EQ(launcher.identity(launcher.gameArchive()), archive); // nothing rebuilt
    EXPECT_FALSE(fs::exists(launcher.runnerRecord()));
}

TEST_F(GameSafety, AGameThatCannotBeWrittenIsNeverSwapped)
{
    const struct {
        const char* fault;
        std::string path;
    } cases[] = {
        {"a read-only language.pod", game("language.pod")},
#ifndef _WIN32 // a folder's read-only attribute does not stop writes into it on Windows
        {"a game folder its owner may not write", launcher.gameDir()},
#endif
    };
#ifdef _WIN32
    const std::string denied = "Access denied";
#else
    const std::string denied = "Permission denied";
#endif
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // Only the owner's write permission is taken away, so the files can still be listed and
        // read for the two snapshots around the backup.
        fs::permissions(c.path, fs::perms::owner_write, fs::perm_options::remove);
        const auto before = files();
        const Finished backup = launcher.cli({"backup"});
        EXPECT_EQ(backup.exitCode, 1);
        // The refusal has to come before the first rename. A swap that fails halfway would leave
        // the archives under mixed names.
        EXPECT_TRUE(backup.err.starts_with("Nothing was swapped: the launcher could not write there later. ")) << backup.err;
        EXPECT_TRUE(contains(backup.err, "\"" + c.path + "\". " + denied)) << backup.err;
        EXPECT_EQ(files(), before);
        // Given back within the loop, so that the next case meets its own fault only and the
        // folder can be written again.
        fs::permissions(c.path, fs::perms::owner_write, fs::perm_options::add);
    }
}

} // namespace
} // namespace vk2l::test
