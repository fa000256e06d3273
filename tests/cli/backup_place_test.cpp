// Where the language backup lives, and what language.pod is: the backup is found in either of the
// launcher's folders whatever rights they have now, two backups never hide each other, and an
// archive a launch built is never taken for the game's own.

#include "cli_fixture.h"

#include "launch/launcher_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace vk2l::test {
namespace {

namespace fs = std::filesystem;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The per-user data folder the fixture gives the launcher.
std::string dataDir(const CliFixture& launcher)
{
#ifdef _WIN32
    return launcher.root / "state/VK2L";
#else
    return launcher.root / "data/vk2l";
#endif
}

// The game as it was installed: language.pod byte for byte, the sound archive the very file.
struct InstalledGame {
    explicit InstalledGame(const CliFixture& launcher)
        : language(readFile(launcher.gameDir() + "/language.pod")), sound(launcher.identity(launcher.gameDir() + "/W32ENSND.POD"))
    {
    }
    std::string language;
    std::string sound;
};

void expectAsInstalled(const CliFixture& launcher, const InstalledGame& game)
{
    EXPECT_EQ(readFile(launcher.gameDir() + "/language.pod"), game.language);
    EXPECT_EQ(launcher.identity(launcher.gameDir() + "/W32ENSND.POD"), game.sound);
    const Finished doctor = launcher.cli({"doctor"});
    EXPECT_EQ(doctor.exitCode, 0) << doctor.out;
    EXPECT_TRUE(contains(doctor.out, "\nState: unswapped\n")) << doctor.out;
}

void launchWithAMod(CliFixture& launcher)
{
    launcher.makeMod("Sky", {{"art/sky.tex", "a sky that is not the game's"}});
    launcher.rememberString(setting::Selectedmods, "Sky\r");
    const Finished launch = launcher.cli({"launch", "--no-start"});
    ASSERT_EQ(launch.exitCode, 0) << launch.err;
}

void makeWritable(const std::string& folder, bool writable)
{
    fs::permissions(folder, fs::perms::owner_write, writable ? fs::perm_options::add : fs::perm_options::remove);
}

TEST(BackupPlace, ABackupIsFoundWhereverItsFolderWasWhenItWasMadeWhateverRightsTheFoldersHaveNow)
{
    SKIP_UNLESS_FOLDER_PERMISSIONS_APPLY();
    const struct {
        const char* story;
        bool writableAtBackup;
        const char* backupFolder; // "launcher" or "data"
    } cases[] = {
        // As under Program Files without elevation, then run elevated.
        {"made while the launcher's folder was read-only, restored once it can be written", false, "data"},
        // The other way round: the place stays where the first backup went.
        {"made beside the launcher, restored once its folder is read-only and again writable", true, "launcher"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        CliFixture launcher;
        launcher.installGame();
        const InstalledGame installed(launcher);
        makeWritable(launcher.launcherDir(), c.writableAtBackup);
        ASSERT_EQ(launcher.cli({"backup"}).exitCode, 0);
        const std::string backup = (std::string(c.backupFolder) == "data" ? dataDir(launcher) : launcher.launcherDir())
                                 + "/language.backup";
        EXPECT_EQ(readFile(backup), installed.language);
        launchWithAMod(launcher);
        makeWritable(launcher.launcherDir(), !c.writableAtBackup);

        // The flip changes nothing that doctor or a repair would act on.
        const Finished doctor = launcher.cli({"doctor"});
        EXPECT_EQ(doctor.exitCode, 0) << doctor.out;
        EXPECT_TRUE(contains(doctor.out, "\nState: swapped\n")) << doctor.out;
        EXPECT_TRUE(contains(doctor.out, "Language backup: " + backup + ": intact, taken from this game folder")) << doctor.out;
        EXPECT_EQ(launcher.cli({"doctor", "--repair", "--yes"}).exitCode, 0);
        EXPECT_EQ(readFile(backup), installed.language);

        if (c.writableAtBackup) {
            // The backup cannot be removed from a read-only folder: Restore waits for it, changing nothing.
            const Finished refused = launcher.cli({"restore"});
            EXPECT_EQ(refused.exitCode, 1);
            EXPECT_TRUE(refused.err.starts_with("Nothing was swapped back: the launcher could not write there later.")) << refused.err;
            EXPECT_EQ(readFile(backup), installed.language);
            EXPECT_EQ(launcher.identity(launcher.gameDir() + "/language.pod"), installed.sound);
            makeWritable(launcher.launcherDir(), true);
        }
        const Finished restore = launcher.cli({"restore"});
        EXPECT_EQ(restore.exitCode, 0) << restore.err;
        EXPECT_EQ(restore.out, "W32ENsnd.pod and language.pod swapped.\nOriginal language.pod restored.\n");
        EXPECT_FALSE(fs::exists(backup));
        expectAsInstalled(launcher, installed);
        makeWritable(launcher.launcherDir(), true);
    }
}

// An installed launcher keeps its backup in the user's data folder, a portable copy beside itself;
// the first Backup records the place under the program's folder, for good.
TEST(BackupPlace, TheInstalledLauncherKeepsItsBackupInTheUsersDataFolderAndRecordsThePlace)
{
    const struct {
        const char* copy;
        std::string folder;     // where the program is, below the test's root
        std::string otherFile;  // what else the place needs to count as installed there
        bool installed;
    } cases[] = {
#ifdef _WIN32
        {"installed for the user (%LOCALAPPDATA%\\Programs)", "state/Programs/VK2L", "", true},
#else
        {"installed (PREFIX/bin beside PREFIX/share/vk2l)", "prefix/bin", "prefix/share/vk2l/Manual/manual.html", true},
#endif
        {"a portable copy in a folder of its own", "Portable", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.copy);
        CliFixture launcher;
        launcher.installGame();
        const InstalledGame installed(launcher);
        const std::string folder = launcher.root / c.folder;
        fs::create_directories(folder);
        if (!c.otherFile.empty())
            launcher.root.write(c.otherFile, "<html></html>");
        const std::string program = launcher.cliCommand({}).front();
        const std::string copy = (fs::path(folder) / fs::path(program).filename()).string();
        fs::copy_file(program, copy);
        const std::string place = c.installed ? dataDir(launcher) : folder;

        const Finished backup = runProgram({copy, "backup"});
        ASSERT_EQ(backup.exitCode, 0) << backup.err;
        EXPECT_EQ(readFile(place + "/language.backup"), installed.language);
        EXPECT_FALSE(fs::exists((c.installed ? folder : dataDir(launcher)) + "/language.backup"));
        EXPECT_EQ(launcher.storedString(setting::LauncherDirPrefix + folder), place);
        const Finished restore = runProgram({copy, "restore"});
        EXPECT_EQ(restore.exitCode, 0) << restore.err;
        expectAsInstalled(launcher, installed);
    }
}

// Backups that an earlier version left, or that were moved by hand: every command looks in both
// of the launcher's folders.
TEST(BackupPlace, ABackupInTheOtherFolderCountsAndOfTwoTheOneOfThisGameWins)
{
    const struct {
        const char* story;
        bool foreignBesideIt; // a backup of another game in the launcher's own folder too
    } cases[] = {
        {"only in the data folder", false},
        {"in the data folder, with another game's backup beside the launcher", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        CliFixture launcher;
        launcher.installGame();
        const InstalledGame installed(launcher);
        ASSERT_EQ(launcher.cli({"backup"}).exitCode, 0);
        launchWithAMod(launcher);
        fs::create_directories(dataDir(launcher));
        for (const char* file : {"language.backup", "language.backup.vk2l", "last-launch.vk2l"})
            fs::rename(launcher.launcherDir() + "/" + file, dataDir(launcher) + "/" + file);
        std::string foreign;
        if (c.foreignBesideIt) {
            foreign = "an untouched language.pod of another game";
            launcher.root.write("Launcher/language.backup", foreign);
            launcher.root.write("Launcher/language.backup.vk2l",
                                "VK2L language backup 1\ngame=" + (launcher.root / "Elsewhere") + "\ncode=EN\n");
        }

        const Finished doctor = launcher.cli({"doctor"});
        EXPECT_EQ(doctor.exitCode, 0) << doctor.out;
        EXPECT_TRUE(contains(doctor.out, "\nState: swapped\n")) << doctor.out;
        EXPECT_EQ(contains(doctor.out, "Another language backup: " + (launcher.root / "Launcher/language.backup")),
                  c.foreignBesideIt)
            << doctor.out;
        const Finished relaunch = launcher.cli({"launch", "--no-start"});
        EXPECT_EQ(relaunch.exitCode, 0) << relaunch.err;
        EXPECT_TRUE(contains(relaunch.err, "archive up to date")) << relaunch.err; // its record was found beside it

        const Finished restore = launcher.cli({"restore"});
        EXPECT_EQ(restore.exitCode, 0) << restore.err;
        EXPECT_FALSE(fs::exists(dataDir(launcher) + "/language.backup"));
        if (c.foreignBesideIt) {
            EXPECT_EQ(readFile(launcher.launcherDir() + "/language.backup"), foreign); // never deleted
        }
        EXPECT_EQ(readFile(launcher.gameDir() + "/language.pod"), installed.language);
        EXPECT_EQ(launcher.identity(launcher.gameDir() + "/W32ENSND.POD"), installed.sound);
    }
}

// language.pod holding the archive the last launch built, the two names swapped back by something
// else than Restore: it is never the game's own, whatever else the files say.
TEST(BackupPlace, ALaunchsArchiveUnderLanguagePodIsNeverTakenForTheGamesOwn)
{
    const auto swapByHand = [](const CliFixture& launcher) {
        const fs::path game = launcher.gameDir();
        fs::rename(game / "language.pod", game / "lang.pod");
        fs::rename(game / "W32ENSND.POD", game / "language.pod");
        fs::rename(game / "lang.pod", game / "W32ENSND.POD");
    };
    const struct {
        const char* story;
        std::function<void(const CliFixture&)> make;
        bool backupKept;
    } cases[] = {
        {"the names swapped back by hand beside the backup", swapByHand, true},
        {"no backup left, then Restore swapped the names back",
         [](const CliFixture& launcher) {
             fs::remove(launcher.launcherDir() + "/language.backup");
             const Finished restore = launcher.cli({"restore"});
             EXPECT_EQ(restore.exitCode, 1); // never a success
             EXPECT_TRUE(contains(restore.err, "language.pod is now the archive the last launch built, with mods"))
                 << restore.err;
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        CliFixture launcher;
        launcher.installGame();
        const InstalledGame installed(launcher);
        ASSERT_EQ(launcher.cli({"backup"}).exitCode, 0);
        launchWithAMod(launcher);
        c.make(launcher);
        const std::string launchArchive = readFile(launcher.gameDir() + "/language.pod");
        EXPECT_EQ(launcher.identity(launcher.gameDir() + "/W32ENSND.POD"), installed.sound);

        const Finished doctor = launcher.cli({"doctor"});
        EXPECT_EQ(doctor.exitCode, 1) << doctor.out;
        EXPECT_TRUE(contains(doctor.out, "\nState: modded-language\n")) << doctor.out;
        // Never made the backup: by Backup, nor by a repair.
        const Finished backup = launcher.cli({"backup"});
        EXPECT_EQ(backup.exitCode, 1);
        EXPECT_TRUE(contains(backup.err, "language.pod is the archive a launch built, with mods, not the game's own"))
            << backup.err;
        const Finished repair = launcher.cli({"doctor", "--repair", "--yes"});
        EXPECT_FALSE(fs::exists(launcher.launcherDir() + "/language.backup.superseded"));
        if (!c.backupKept) {
            EXPECT_EQ(repair.exitCode, 1);
            EXPECT_TRUE(contains(repair.out, "The launcher cannot put the game back by itself.")) << repair.out;
            EXPECT_EQ(readFile(launcher.gameDir() + "/language.pod"), launchArchive);
            EXPECT_FALSE(fs::exists(launcher.launcherDir() + "/language.backup"));
            continue;
        }
        EXPECT_TRUE(contains(doctor.out, "To put the game back: vk2l-cli restore  (\"vk2l-cli doctor --repair\" runs it)"))
            << doctor.out;
        EXPECT_EQ(repair.exitCode, 0) << repair.out << repair.err;
        EXPECT_FALSE(fs::exists(launcher.launcherDir() + "/language.backup"));
        expectAsInstalled(launcher, installed);
    }
}

} // namespace
} // namespace vk2l::test
