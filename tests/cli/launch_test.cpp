/*
 * Runs vk2l-cli's launch command on a sample game and checks what it leaves behind: exit code,
 * messages, entries of the rebuilt archive, stored selection, runner's record and last log line.
 * The fixture makes the backup first, because a launch on unswapped archives is refused; the one
 * plain TEST leaves the backup out to show that refusal. A test usually stores a selection, runs
 * the program, then reads the files back from disk. Commands to run are given in two spellings,
 * one for a POSIX shell and one for Windows.
 */
#include "cli_fixture.h"

#include "launch/launcher_settings.h"
#include "sample_game.h"
#include "session/activity_log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

namespace vk2l::test {
namespace {

namespace fs = std::filesystem;

// Text after the last newline is dropped: "a\nb" gives only "a", and an empty text gives no lines.
// A '\r' before the newline would stay in the line.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> found;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        found.push_back(text.substr(start, end - start));
    return found;
}

// A name that occurs twice becomes one entry, so size() counts distinct names. The tests look
// names up with at(), which throws on a missing one and so fails the test.
std::map<std::string, std::string> byName(const std::vector<std::pair<std::string, std::string>>& entries)
{
    return {entries.begin(), entries.end()};
}

// The sample game with its language backup made by vk2l-cli itself, and the sample mods.
class LaunchTest : public testing::Test {
protected:
    void SetUp() override
    {
        launcher.installGame();
        launcher.installSampleMods();
        const Finished backup = launcher.cli({"backup"});
        // A fatal failure here keeps the test's body from running, so no test goes on without the
        // backup that a launch needs.
        ASSERT_EQ(backup.exitCode, 0) << backup.err;
        ASSERT_TRUE(fs::exists(launcher.launcherDir() + "/language.backup"));
    }

    // Reads the log anew at each call, so it gives the line of the latest run. A log without a
    // complete line gives an empty string, which fails the caller's search instead of calling
    // back() on an empty vector.
    std::string lastLogLine() const
    {
        const std::vector<std::string> logged = lines(readFile(launcher.launchLog()));
        return logged.empty() ? std::string() : logged.back();
    }

    // googletest makes a new fixture object for each test, so selections, logs and archives do not
    // carry over from one test to the next.
    CliFixture launcher;
};

TEST_F(LaunchTest, RebuildsTheArchiveThenBecomesTheCommandWithItsOutputAndExitCode)
{
    // Each stored name ends with '\r', the last one too. The order here is the reverse of the one
    // the log line is expected to show below.
    launcher.rememberString(setting::Selectedmods, "Town Names\rCrimson Armour\r");
    const ScopedEnvironment mark("VK2L_TEST_MARK", "passed on");
    // The words after "--" are the command to run and not options of launch. The command ends with
    // 7 because a failed launch ends with 1 and refused arguments with 2, so 7 can only have come
    // from the command. In the Windows text no blank stands before the '&', as echo would print it
    // before the line's end.
    std::vector<std::string> arguments = {"launch", "--yes", "--"};
    for (const std::string& word : CliFixture::shellCommand("echo started in \"$(pwd -P)\" with \"$VK2L_TEST_MARK\"; exit 7",
                                                            "echo started in %CD% with %VK2L_TEST_MARK%& exit 7"))
        arguments.push_back(word);
    const Finished run = launcher.cli(arguments);

    EXPECT_EQ(run.exitCode, 7) << run.err;
    // The folder and the environment it was started with, not the ones the launch worked in.
    EXPECT_NE(run.out.find("started in " + fs::current_path().string() + " with passed on\n"), std::string::npos)
        << run.out;

    const auto entries = byName(CliFixture::archiveEntries(launcher.gameArchive()));
    EXPECT_EQ(entries.size(), sample::languageEntries(300).size() + 2); // Town Names replaces a language file
    EXPECT_EQ(entries.at("world\\names\\text5.txt"), "Northwatch\r\nSouthmere\r\n");
    EXPECT_EQ(entries.at("art\\textures\\guard_armour.tex"), "crimson armour");
    // An entry that neither mod touches must come through from the language archive unchanged.
    EXPECT_EQ(entries.at("EN\\text0.dlg"), sample::languageEntries(1).front().second);

    const std::string logged = lastLogLine();
    EXPECT_NE(logged.find("launched in "), std::string::npos) << logged;
    EXPECT_NE(logged.find("\"Crimson Armour\", \"Town Names\""), std::string::npos) << logged;
    EXPECT_NE(logged.find(launcher.gameArchive()), std::string::npos) << logged;
}

TEST_F(LaunchTest, AListFileSelectsTheModsAndBecomesTheStoredSelection)
{
    // A selection that shares no name with the list file, so the result below can only come from
    // the list.
    launcher.rememberString(setting::Selectedmods, "Blue Skies\r");
    // After the heading line each name ends with '\r', and a further "\r\n" closes the list.
    // "Gone" is dropped from the stored selection without failing the launch.
    const std::string list = launcher.root.write("night.vk2l", "Velkaranth 2 Launcher MOD list\r\nQuiet Mod\rGone\rNight Sky\r\r\n");
    std::vector<std::string> arguments = {"launch", "--list", list, "--"};
    for (const std::string& word : CliFixture::shellCommand("true", "exit 0"))
        arguments.push_back(word);
    const Finished run = launcher.cli(arguments);

    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto entries = byName(CliFixture::archiveEntries(launcher.gameArchive()));
    EXPECT_EQ(entries.at("art\\sky\\day.tex"), "starry sky");
    EXPECT_EQ(entries.at("sound\\music\\theme.ogg"), "hush");
    // As a load in the window and its close leave it: the names the list shows, in the file's order,
    // which the list follows now.
    EXPECT_EQ(launcher.storedString(setting::Selectedmods), "Quiet Mod\rNight Sky\r");
}

TEST_F(LaunchTest, TheRunnerStartsTheGameUnlessToldNotTo)
{
    // With no mod selected the rebuilt archive has just the language archive's entries, hence the
    // bare 300 in the count below.
    const Finished archiveOnly = launcher.cli({"launch", "--no-start"});
    ASSERT_EQ(archiveOnly.exitCode, 0) << archiveOnly.err;
    EXPECT_EQ(archiveOnly.out, "The game's archive is rebuilt: " + launcher.gameArchive() + "\n");
    EXPECT_EQ(CliFixture::archiveEntries(launcher.gameArchive()).size(), sample::languageEntries(300).size());

    // vk2l-cli returns before the runner has written its record, so the loop below looks for it up
    // to 1000 times, 10 ms apart. After about 10 seconds it gives up, and the test fails instead
    // of hanging.
    const Finished started = launcher.cli({"launch"});
    ASSERT_EQ(started.exitCode, 0) << started.err;
    // The runner is detached from vk2l-cli: wait for its record.
    for (int i = 0; i < 1000 && !fs::exists(launcher.runnerRecord()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
#ifdef _WIN32
    // The shell starts the game's program itself, which records where it is.
    EXPECT_NE(readFile(launcher.runnerRecord()).find("arg=" + launcher.gameDir() + "\\morva2.exe\n"), std::string::npos)
        << readFile(launcher.runnerRecord());
    EXPECT_TRUE(lastLogLine().ends_with("; the game started")) << lastLogLine();
#else
    // The whole record is compared: the runner is given the path of the game's program but is
    // started in the launcher's folder.
    EXPECT_EQ(readFile(launcher.runnerRecord()),
              "started " + launcher.gameDir() + "/morva2.exe in " + launcher.launcherDir() + "\n");
    EXPECT_NE(lastLogLine().find("the game started through " + (launcher.root / "runner")), std::string::npos);
#endif
}

TEST_F(LaunchTest, ASecondLaunchSaysTheArchiveIsUpToDateAndRebuildRebuildsItAllTheSame)
{
    launcher.rememberString(setting::Selectedmods, "Town Names\r");
    struct Case {
        std::vector<std::string> arguments;
        bool upToDate;
    };
    // The runs share one game and must keep this order: the first builds the archive, the second
    // finds it built from the same selection, and the third differs from the second only by
    // --rebuild.
    const Case cases[] = {
        {{"launch", "--no-start", "--json"}, false},
        {{"launch", "--no-start", "--json"}, true},
        {{"launch", "--no-start", "--json", "--rebuild"}, false},
    };
    for (const Case& c : cases) {
        const Finished run = launcher.cli(c.arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const nlohmann::json json = CliFixture::json(run);
        EXPECT_EQ(json.at("archiveUpToDate"), c.upToDate);
        EXPECT_EQ(json.at("archive"), launcher.gameArchive());
        EXPECT_EQ(json.at("mods"), nlohmann::json::array({"Town Names"}));
        EXPECT_EQ(json.at("gameStarted"), false);
        // Comparing two truth values also demands that the message is absent when the archive was
        // rebuilt, not just present when it was not.
        EXPECT_EQ(run.err.find("archive up to date") != std::string::npos, c.upToDate) << run.err;
        EXPECT_EQ(lastLogLine().find("(archive up to date)") != std::string::npos, c.upToDate);
    }
    // A forced rebuild leaves an archive that counts as up to date again, so the same launch
    // without --rebuild has nothing to do.
    const Finished plain = launcher.cli({"launch", "--no-start"});
    EXPECT_EQ(plain.out, "The game's archive is up to date: " + launcher.gameArchive() + "\n");
    // --json together with a command is refused as wrong usage, with 2 where a launch that fails
    // ends with 1.
    EXPECT_EQ(launcher.cli({"launch", "--json", "--", "/bin/true"}).exitCode, 2);
}

TEST_F(LaunchTest, WithoutTheGamesProgramTheArchiveIsBuiltAndTheLaunchFails)
{
    fs::remove(launcher.gameDir() + "/morva2.exe");
    launcher.rememberString(setting::Selectedmods, "Quiet Mod\r");
    const Finished run = launcher.cli({"launch"});

    EXPECT_EQ(run.exitCode, 1);
    const std::string error =
        "Velkaranth 2 directory not set correctly? I remember it being : \"" + launcher.gameDir() + "\"";
    EXPECT_EQ(run.err, error + "\n");
    // The failure comes after the rebuild: the selected mod's file is already in the archive.
    EXPECT_EQ(byName(CliFixture::archiveEntries(launcher.gameArchive())).at("sound\\music\\theme.ogg"), "hush");
    EXPECT_FALSE(fs::exists(launcher.runnerRecord()));
    EXPECT_NE(lastLogLine().find("not launched: " + error), std::string::npos) << lastLogLine();
}

TEST_F(LaunchTest, ACommandThatCannotRunIsReportedAndLogged)
{
    // "--fullscreen" stands after "--", so it belongs to the command and launch must not reject it
    // as an option of its own.
    const Finished run = launcher.cli({"launch", "--", launcher.root / "no-such-program", "--fullscreen"});
    EXPECT_EQ(run.exitCode, 1);
    // The reason is the system's own wording.
    const std::string error = "Cannot run \"" + (launcher.root / "no-such-program") + "\". ";
    EXPECT_TRUE(run.err.starts_with(error)) << run.err;
#ifndef _WIN32
    EXPECT_EQ(run.err, error + "No such file or directory\n");
#endif
    EXPECT_NE(lastLogLine().find("not launched: " + error), std::string::npos) << lastLogLine();
}

TEST(LaunchWithoutBackup, NeverRunsTheCommandAndLogsWhy)
{
    // Built by hand rather than through LaunchTest, whose SetUp would make the backup that must be
    // absent here.
    CliFixture launcher;
    launcher.installGame();
    launcher.installSampleMods();
    // A log from earlier launches grown past its size: only the last lines are kept.
    std::string earlier;
    const std::string padding(500, '.');
    int written = 0;
    // Stops with the first line that takes the log past trimSize; written then holds the number of
    // the last earlier launch.
    while (earlier.size() <= ActivityLog::trimSize)
        earlier += "earlier launch " + std::to_string(++written) + padding + "\n";
    launcher.root.write("state/vk2l/launch.log", earlier);

    const std::string marker = launcher.root / "command-ran";
    std::vector<std::string> arguments = {"launch", "--yes", "--"};
    for (const std::string& word : CliFixture::shellCommand("touch '" + marker + "'", "type nul > " + marker))
        arguments.push_back(word);
    const Finished run = launcher.cli(arguments);

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(fs::exists(marker));
    const std::string why = "The game's archives are not swapped, so there is nothing for a launch to rebuild: run "
                            "`vk2l-cli backup` first.";
    EXPECT_EQ(run.err, why + "\n");
    const std::vector<std::string> logged = lines(readFile(launcher.launchLog()));
    ASSERT_EQ(logged.size(), ActivityLog::keptLines);
    // One of the kept lines is the new one, so keptLines - 1 earlier ones remain. With 150 written
    // and 100 kept, the first would be 150 + 2 - 100 = 52, and 52 to 150 are 99 lines. This needs
    // at least keptLines - 1 earlier lines to fit the log built above.
    EXPECT_EQ(logged.front(), "earlier launch " + std::to_string(written + 2 - int(ActivityLog::keptLines)) + padding);
    EXPECT_NE(logged.back().find("not launched: " + why), std::string::npos) << logged.back();
}

// Each way the launch cannot go on without an answer: nothing is changed, nothing is run.
TEST_F(LaunchTest, WithoutAnAnswerNothingIsTouchedAndNothingRuns)
{
    const std::string marker = launcher.root / "command-ran";
    const std::string list = launcher.root.write("clash.vk2l", "Velkaranth 2 Launcher MOD list\r\nNight Sky\rBlue Skies\r\r\n");
    const std::vector<std::string> touch = CliFixture::shellCommand("touch '" + marker + "'", "type nul > " + marker);
    // Takes the arguments by value and appends the command that would create the marker, so a
    // command that ran would leave a file behind.
    const auto then = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), touch.begin(), touch.end());
        return arguments;
    };
    // The selection in the list file's case has no clash of its own, so the clash must come from
    // the file. The last case passes --yes to show that it does not answer for an archive still to
    // be unpacked.
    const struct {
        const char* name;
        std::string selection;
        std::vector<std::string> arguments;
        const char* reason;
    } cases[] = {
        {"clashes, the runner", "Blue Skies\rNight Sky\r", {"launch"}, "- NIGHT SKY and BLUE SKIES"},
        {"clashes, a command", "Blue Skies\rNight Sky\r", then({"launch", "--"}), "- NIGHT SKY and BLUE SKIES"},
        // The file's order is the list's: Blue Skies comes later and stands first.
        {"clashes in a list file", "Quiet Mod\r", then({"launch", "--list", list, "--"}), "- BLUE SKIES and NIGHT SKY"},
        {"a selected mod's archive waits", "Skin Pack Archive\r", then({"launch", "--yes", "--"}),
         "\"Skin Pack Archive\" wait to be unpacked"},
    };
    // Read once before the loop: the cases share one game, so a change made by one of them would
    // show in the later ones too.
    const std::string archiveBefore = readFile(launcher.gameArchive());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        launcher.rememberString(setting::Selectedmods, c.selection);
        const Finished run = launcher.cli(c.arguments);

        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        // The whole refusal is one line, even where it names clashing mods.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(readFile(launcher.gameArchive()), archiveBefore);
        // In the list file's case this also shows that a refused launch does not take over the
        // list as the stored selection.
        EXPECT_EQ(launcher.storedString(setting::Selectedmods), c.selection);
        EXPECT_TRUE(fs::exists(launcher.modDir() + "/[VK2L]Skin Pack Archive/skinpack.pod"));
        EXPECT_FALSE(fs::exists(launcher.root / "Launcher/newpod"));
        EXPECT_NE(lastLogLine().find(std::string("not launched: ")), std::string::npos);
    }
    // Checked once after the loop, which covers all the cases, since nothing removes the marker or
    // the runner's record in between.
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_FALSE(fs::exists(launcher.runnerRecord()));
}

} // namespace
} // namespace vk2l::test
