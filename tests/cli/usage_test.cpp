/*
 * Runs the launcher's command line through CliFixture and checks the exit code and what lands on
 * each output stream. The tests hold one convention: 2 for arguments that cannot be used, with the
 * reason on the error stream and nothing on the output; 0 for help, printed on the output; 1 where
 * the arguments are fine but the work is refused. Each test makes its own fixture and reuses it
 * for all its runs, so whatever one run leaves behind is there for the next.
 */
#include "cli_fixture.h"

#include <gtest/gtest.h>

namespace vk2l::test {
namespace {

// The table mixes missing words, surplus words, options that exclude each other and values that do
// not fit. "Stereo=1" belongs here because Stereo is a control's name, while the entry it saves is
// called channels; "useagpflag=2" because that tick is only ever 0 or 1.
TEST(Usage, ArgumentsThatCannotBeUsedExitWithTwoAndChangeNothing)
{
    CliFixture launcher;
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"bogus"},
        {"status", "extra"},
        {"mods", "--yes", "--no"},
        {"untagged", "maybe"},
        {"untagged"},
        {"folders"},
        {"select"},
        {"select", "--none", "Blue Skies"},
        {"unselect"},
        {"list"},
        {"list", "save"},
        {"settings"},
        {"settings", "set"},
        {"settings", "set", "gamePIXX"},
        {"settings", "set", "Stereo=1"},
        {"settings", "set", "useagpflag=2"},
        {"settings", "set", "GameBrightness=bright"},
        {"launch", "--no-start", "--", "/bin/true"},
        {"launch", "--bogus"},
        {"install", "a.zip", "--keep-top-folder", "--drop-top-folder"},
        {"install"},
        {"install", "a.zip", "b.7z", "--name", "Both"},
        {"remove"},
        {"show"},
        {"order", "Blue Skies"},
        {"order", "--bottom"},
    };
    for (const std::vector<std::string>& arguments : cases) {
        std::string line;
        for (const std::string& argument : arguments)
            line += argument + " ";
        // Names the arguments in any failure below. The checks are EXPECT, so one bad case does
        // not hide those after it.
        SCOPED_TRACE(line);
        const Finished run = launcher.cli(arguments);
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(run.err.empty());
    }
    // Checked once after the loop, because all cases share the fixture: a store written or a game
    // started by any of them would still show here.
    EXPECT_FALSE(std::filesystem::exists(launcher.root / "registry"));
    EXPECT_FALSE(std::filesystem::exists(launcher.launchLog()));
}

// install --help names the archive formats exactly where the build reads them; a build that reads
// none says so, and its install refuses every archive, naming the way left.
TEST(Usage, InstallNamesTheArchiveFormatsOnlyWhereTheBuildReadsThem)
{
    CliFixture launcher;
    const Finished help = launcher.cli({"install", "--help"});
    // Stops the test here on failure, since searching the text of a failed help run would only add
    // misleading errors.
    ASSERT_EQ(help.exitCode, 0) << help.err;
#ifdef VK2L_MOD_INSTALL
    for (const char* format : {".zip", ".7z", ".rar", ".tar.gz", ".tar.bz2", ".tar.xz", ".tar.zst"}) {
        EXPECT_NE(help.out.find(format), std::string::npos) << format << " missing from: " << help.out;
    }
#else
    // The search is for substrings, so ".tar" alone also rules out ".tar.gz" and the other
    // compressed forms.
    for (const char* format : {".zip", ".7z", ".rar", ".tar"}) {
        EXPECT_EQ(help.out.find(format), std::string::npos) << format << " listed by: " << help.out;
    }
    EXPECT_NE(help.out.find("this build of the launcher reads no archive format"), std::string::npos) << help.out;

    // The mod folder exists and is remembered, so the refusal cannot be blamed on a missing
    // setting, and is_empty below has a folder to look into.
    launcher.root.makeFolder("Mods");
    launcher.rememberString("MODDir", launcher.modDir());
    const std::string archive = launcher.root.write("Downloads/Sky.zip", "PK");
    const Finished install = launcher.cli({"install", archive});
    // 1 and not 2: the command line itself is well formed.
    EXPECT_EQ(install.exitCode, 1);
    EXPECT_EQ(install.err, "This build of the launcher cannot install mods from archives: unpack \"" + archive
                               + "\" into a folder of the mod folder instead.\n");
    EXPECT_TRUE(std::filesystem::is_empty(launcher.modDir()));
#endif
}

TEST(Usage, EveryCommandHasHelp)
{
    CliFixture launcher;
    // The empty entry stands for the program without a command, which then gets "--help" as its
    // only argument.
    const std::vector<std::vector<std::string>> commands = {
        {},           {"status"},         {"folders"},        {"untagged"}, {"mods"},    {"select"},
        {"unselect"}, {"list"},           {"list", "save"},   {"list", "load"}, {"settings"}, {"settings", "show"},
        {"settings", "set"}, {"backup"},  {"restore"},        {"conflicts"}, {"launch"}, {"doctor"}, {"help"},
        {"order"},    {"files"},          {"show"},           {"install"},  {"remove"},
    };
    // Taken by value because the table is const and each command is extended. After the push there
    // is at least one argument, so front() is valid even for the empty entry.
    for (std::vector<std::string> arguments : commands) {
        arguments.push_back("--help");
        const Finished run = launcher.cli(arguments);
        EXPECT_EQ(run.exitCode, 0) << arguments.front();
        EXPECT_NE(run.out.find("Usage:"), std::string::npos) << run.out;
    }
}

TEST(Usage, AMistypedCommandIsNamedWithTheOneItMostLikelyMeant)
{
    CliFixture launcher;
    // The whole error text is compared, so a change of wording must be made here too. "Status"
    // shows that commands are matched by letter case yet still get a suggestion, "xyzzy" that a
    // word close to nothing gets none, and "settings sets" that a nested command is named in full
    // and points to its parent's help.
    const struct {
        std::vector<std::string> arguments;
        const char* err;
    } cases[] = {
        {{"lsit"}, "unknown command 'lsit'; did you mean 'list'?\nRun \"vk2l-cli help\" for the commands.\n"},
        {{"Status", "--json"}, "unknown command 'Status'; did you mean 'status'?\nRun \"vk2l-cli help\" for the commands.\n"},
        {{"selec", "Blue Skies"}, "unknown command 'selec'; did you mean 'select'?\nRun \"vk2l-cli help\" for the commands.\n"},
        {{"settings", "sets", "Hz=1"},
         "unknown command 'settings sets'; did you mean 'settings set'?\nRun \"vk2l-cli help settings\" for the commands.\n"},
        {{"xyzzy"}, "unknown command 'xyzzy'\nRun \"vk2l-cli help\" for the commands.\n"},
        {{"help", "lauch"}, "unknown command 'lauch'; did you mean 'launch'?\nRun \"vk2l-cli help\" for the commands.\n"},
    };
    for (const auto& c : cases) {
        // Needs at least one argument in every case.
        SCOPED_TRACE(c.arguments[0]);
        const Finished run = launcher.cli(c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
}

TEST(Usage, HelpNamesTheSameUsageAsTheHelpOption)
{
    CliFixture launcher;
    // The first element spells out its type because the loop cannot deduce one from nested braces
    // alone.
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{}, {"settings"}, {"settings", "set"}, {"list", "load"}, {"launch"}}) {
        // For {"settings", "set"} the two runs are "help settings set" and "settings set --help".
        std::vector<std::string> helpCommand = {"help"};
        helpCommand.insert(helpCommand.end(), command.begin(), command.end());
        std::vector<std::string> helpOption = command;
        helpOption.push_back("--help");
        const Finished help = launcher.cli(helpCommand);
        const Finished option = launcher.cli(helpOption);
        EXPECT_EQ(help.exitCode, 0) << help.err;
        EXPECT_EQ(help.out, option.out);
        // Equality alone would also hold if both outputs were empty.
        EXPECT_NE(help.out.find("Usage:"), std::string::npos) << help.out;
    }
    // Without a command where one must come, the usage says which there are.
    const Finished bare = launcher.cli({"settings"});
    EXPECT_EQ(bare.exitCode, 2);
    EXPECT_NE(bare.err.find("show"), std::string::npos) << bare.err;
    // The generic sentence must not appear in the error; the reader should see the choices, such
    // as "show", instead.
    EXPECT_EQ(bare.err.find("A subcommand is required"), std::string::npos) << bare.err;
}

} // namespace
} // namespace vk2l::test
