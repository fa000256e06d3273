// bash's completion of vk2l-cli (completion/vk2l-cli.bash), run by a real bash on the sample mods
// with this build's vk2l-cli as the command being completed: what a Tab offers, that it offers
// every command and option vk2l-cli has (a new one without its completion fails here), and that
// asking for the mods' names never unpacks or changes anything.
#include "cli_fixture.h"
#include "support/run_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

namespace vk2l::test {
namespace {

namespace fs = std::filesystem;

using Words = std::vector<std::string>;

const Words sampleModNames = {"Blue Skies",   "Crimson Armour",    "Demo notes", "Louder Birds", "Lowercase Tag", "Night Sky",
                              "Portrait Pack", "Quiet Mod",        "Skin Pack Archive", "Town Names"};

Words sorted(Words words)
{
    std::sort(words.begin(), words.end());
    return words;
}

class Completion : public ::testing::Test {
protected:
    void SetUp() override
    {
#ifdef _WIN32
        GTEST_SKIP() << "the completion is bash's, which Windows does not have";
#endif
        launcher.installSampleMods();
    }

    // What a Tab after these words offers (the last word is the one being completed), sorted.
    Words offered(const Words& typed) const
    {
        std::vector<std::string> command = {"/bin/bash", "--norc", "--noprofile", "-c",
                                            "source \"$1\" && shift && COMP_WORDS=(\"$@\") && "
                                            "COMP_CWORD=$(($# - 1)) && _vk2l_cli && "
                                            "for reply in \"${COMPREPLY[@]}\"; do printf '%s\\n' \"$reply\"; done",
                                            "bash", VK2L_SOURCE_DIR "/completion/vk2l-cli.bash",
                                            launcher.root / "Launcher/vk2l-cli"};
        command.insert(command.end(), typed.begin(), typed.end());
        const Finished run = runProgram(command);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return sorted(outputLines(run.out));
    }

    Finished help(const Words& command) const
    {
        Words arguments = command;
        arguments.push_back("--help");
        return launcher.cli(arguments);
    }

    CliFixture launcher;
};

TEST_F(Completion, OffersCommandsOptionsAndTheModsNamesAsTyped)
{
    launcher.root.makeFolder("Game Folder");
    const struct {
        Words typed;
        Words offered;
    } cases[] = {
        {{""},
         {"backup", "conflicts", "doctor", "files", "folders", "help", "install", "launch", "list", "mods", "order",
          "remove", "restore", "select", "settings", "show", "status", "unselect", "untagged"}},
        {{"s"}, {"select", "settings", "show", "status"}},
        {{"--v"}, {"--version"}},
        {{"select", ""}, sampleModNames},
        {{"select", "Bl"}, {"Blue Skies"}},
        {{"select", "Blue\\ S"}, {"Blue Skies"}},
        {{"unselect", "\"Night S"}, {"Night Sky"}},
        {{"select", "Blue Skies", "Cr"}, {"Crimson Armour"}},
        {{"select", "skin"}, {}}, // letter case counts, as in the names vk2l-cli takes
        {{"select", "--"}, {"--help", "--none"}},
        {{"untagged", "o"}, {"off", "on"}},
        {{"list", ""}, {"load", "save"}},
        {{"help", "l"}, {"launch", "list"}},
        {{"help", "settings", ""}, {"set", "show"}},
        {{"help", "settings", "show", ""}, {}},
        {{"settings", "s"}, {"set", "show"}},
        {{"settings", "show", "--"}, {"--help", "--json"}},
        {{"mods", "--n"}, {"--names", "--no"}},
        {{"launch", "--no"}, {"--no-start"}},
        {{"order", "Night"}, {"Night Sky"}},
        {{"order", "Night Sky", "--before", "Bl"}, {"Blue Skies"}},
        {{"remove", "Qu"}, {"Quiet Mod"}},
        {{"list", "load", "--s"}, {"--strict"}},
        {{"folders", "--game", launcher.root / "Game F"}, {launcher.root / "Game Folder"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.typed));
        EXPECT_EQ(offered(c.typed), sorted(c.offered));
    }
}

TEST_F(Completion, KnowsEveryCommandAndOptionOfThisVk2lCli)
{
    // The commands vk2l-cli lists, and each one's options as its help shows them.
    Words commands;
    bool inCommands = false;
    for (const std::string& line : outputLines(help({}).out)) {
        if (line.starts_with("Subcommands:"))
            inCommands = true;
        else if (inCommands && line.starts_with("  ") && line[2] != ' ')
            commands.push_back(line.substr(2, line.find(' ', 2) - 2));
        else if (line.empty())
            inCommands = false;
    }
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(offered({""}), sorted(commands));

    const std::regex option(R"(^\s+(?:-\w,)?(--[\w-]+))");
    for (const Words& command : std::vector<Words>{{"status"}, {"folders"}, {"mods"}, {"select"}, {"unselect"},
                                                   {"settings", "show"}, {"conflicts"}, {"launch"},
                                                   {"order"}, {"files"}, {"show"}, {"install"}, {"remove"},
                                                   {"list", "load"}}) {
        SCOPED_TRACE(::testing::PrintToString(command));
        Words options;
        for (const std::string& line : outputLines(help(command).out)) {
            std::smatch found;
            if (std::regex_search(line, found, option))
                options.push_back(found[1]);
        }
        Words typed = command;
        typed.push_back("--");
        Words completed = offered(typed);
        std::erase(completed, "--"); // what ends launch's options
        EXPECT_EQ(completed, sorted(options));
    }
}

TEST_F(Completion, TheModsNamesAreReadWithoutChangingAnything)
{
    // Every file of the test's player (mods, settings, data): a Tab changes none of them.
    const Words before = treeOf(launcher.root.path());
    const std::string store = launcher.root / "registry/Software/Mallowen/VK2Launcher.reg";
    const std::string storedBefore = readFile(store);
    ASSERT_TRUE(fs::exists(launcher.modDir() + "/[VK2L]Skin Pack Archive/skinpack.pod"));

    const Finished names = launcher.cli({"mods", "--names"});
    EXPECT_EQ(names.exitCode, 0) << names.err;
    EXPECT_EQ(outputLines(names.out), sampleModNames); // in list order, the one whose archive waits too
    EXPECT_EQ(offered({"select", "Sk"}), Words{"Skin Pack Archive"});

    EXPECT_EQ(treeOf(launcher.root.path()), before);
    EXPECT_EQ(readFile(store), storedBefore);

    // No mod folder yet: nothing to offer, and no error in the player's prompt.
    CliFixture fresh;
    const Finished empty = fresh.cli({"mods", "--names"});
    EXPECT_EQ(empty.exitCode, 0) << empty.err;
    EXPECT_EQ(empty.out + empty.err, "");
}

} // namespace
} // namespace vk2l::test
