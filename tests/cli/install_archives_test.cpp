// vk2l-cli install on archives made by the tools players' mods come from (7-Zip, Info-ZIP,
// Python's zipfile, GNU tar), run in the "C" locale: names in any script arrive as they were
// packed, one layout rule places the top folder with or without a backup, names Windows cannot
// store are refused by name before anything is written, and each outcome says what it did.
#include "cli_fixture.h"

#include "cli_process.h"
#include "install_archive_cases.h"
#include "launch/launcher_settings.h"
#include "tool_archives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>

#ifdef _WIN32
#include "support/run_program.h" // siblingProgram
#endif

namespace vk2l::test {
namespace {

namespace fs = std::filesystem;

// The archive at file, made by its tool: here, in the test's folder; on Windows, where a test
// under Wine cannot start the Linux tools, taken from the folder that make_tool_archives filled
// on the build machine before the tests ran (the index-th of toolArchives()).
// Fails the test when the tool is missing or fails: scripts/setup installs every one of them.
void provideArchive([[maybe_unused]] std::size_t index, const ToolArchive& made, const fs::path& file,
                    [[maybe_unused]] const TempFolder& work)
{
    fs::create_directories(file.parent_path());
#ifdef _WIN32
    const fs::path folder = fs::path(siblingProgram("vk2l-cli")).parent_path() / "tool-archives";
    const fs::path madeFile = folder / std::to_string(index) / made.archive;
    ASSERT_TRUE(fs::exists(madeFile)) << madeFile.string()
                                      << " is missing: the test vk2l_tool_archives makes it before this one";
    fs::copy_file(madeFile, file);
#else
    std::string missing;
    const std::string command = toolCommand(made, file, work.path(), missing);
    ASSERT_FALSE(command.empty()) << missing;
    const ScopedEnvironment utf8("LC_ALL", "C.UTF-8");
    const Finished run = runProgram({"/bin/sh", "-c", command});
    ASSERT_EQ(run.exitCode, 0) << command << "\n" << run.err;
    ASSERT_TRUE(fs::exists(file)) << command;
#endif
}

std::vector<std::string> sortedTree(const std::string& folder)
{
    std::vector<std::string> tree = treeOf(folder);
    std::sort(tree.begin(), tree.end());
    return tree;
}

TEST(InstallArchives, EachToolsArchiveInstallsAsPackedOrIsRefusedByNameBeforeAnythingIsWritten)
{
    const std::vector<InstallCase> cases = installCases();
    for (std::size_t index = 0; index < cases.size(); ++index) {
        const InstallCase& c = cases[index];
        SCOPED_TRACE(c.what);
#ifdef _WIN32
        if (c.notOnWindows != nullptr) {
            std::cout << "[ LEFT OUT ] " << c.what << ": " << c.notOnWindows << "\n";
            continue;
        }
#endif
        CliFixture launcher;
        if (c.game != Game::None)
            launcher.installGame();
        launcher.root.makeFolder("Mods");
        launcher.rememberString(setting::MODDir, launcher.modDir());
        if (c.game == Game::BackedUp) {
            ASSERT_EQ(launcher.cli({"backup"}).exitCode, 0);
        }
        const fs::path archive = fs::path(launcher.root / "Downloads") / c.made.archive;
        provideArchive(index, c.made, archive, launcher.root);
        if (testing::Test::HasFatalFailure())
            return;

        std::vector<std::string> arguments{"install", archive.string()};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const Finished run = [&] {
            // Whatever the player's locale: names come out of the archive as UTF-8.
            const ScopedEnvironment plain("LC_ALL", "C");
            return launcher.cli(arguments);
        }();
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
        const std::string& told = c.exitCode == 0 ? run.out : run.err;
        EXPECT_NE(told.find(c.says), std::string::npos) << told;
        EXPECT_EQ(told.find(".vk2l-install"), std::string::npos) << "a temporary is named: " << told;
        if (c.exitCode != 0) {
            EXPECT_EQ(run.out, "");
            // One sentence per fact, the last one ended.
            EXPECT_TRUE(run.err.ends_with(". Nothing was installed.\n")) << run.err;
        }
        EXPECT_EQ(sortedTree(launcher.modDir()), c.tree);
        if (c.exitCode == 0) { // and the scan reads back every name it installed
            const Finished listed = launcher.cli({"mods"});
            EXPECT_EQ(listed.exitCode, 0) << listed.err;
            EXPECT_EQ(listed.err.find("left out"), std::string::npos) << listed.err;
        }
    }
}

TEST(InstallArchives, ANameInTheWayIsAnyModFolderOfThatNameTaggedOrNotInAnyCase)
{
    CliFixture launcher;
    launcher.installGame();
    launcher.root.write("Mods/Seven/art/old.tex", "old");
    launcher.rememberString(setting::MODDir, launcher.modDir());
    const fs::path archive = fs::path(launcher.root / "Downloads") / nameInTheWayArchive().archive;
    provideArchive(installCases().size(), nameInTheWayArchive(), archive, launcher.root);
    if (testing::Test::HasFatalFailure())
        return;

    const Finished stopped = launcher.cli({"install", archive.string()});
    EXPECT_EQ(stopped.exitCode, 1);
    EXPECT_EQ(stopped.err, "A mod named \"SEVEN\" is there already: \"" + (fs::path(launcher.modDir()) / "Seven").string()
                               + "\". Nothing was installed. Install it with --replace to replace that mod.\n");
    EXPECT_EQ(sortedTree(launcher.modDir()), (std::vector<std::string>{"Seven/", "Seven/art/", "Seven/art/old.tex"}));

    // Replaced, it becomes the one tagged folder: the list never shows the name twice.
    const Finished replaced = launcher.cli({"install", archive.string(), "--replace"});
    ASSERT_EQ(replaced.exitCode, 0) << replaced.err;
    EXPECT_EQ(sortedTree(launcher.modDir()),
              (std::vector<std::string>{"[VK2L]SEVEN/", "[VK2L]SEVEN/art/", "[VK2L]SEVEN/art/new.tex"}));
    EXPECT_EQ(launcher.cli({"order"}).out, "SEVEN\n");
}

#ifndef _WIN32
TEST(InstallArchives, ACtrlCOnceTheModIsInPlaceReportsItInstalledAndNothingElse)
{
    const std::string tracer = strace();
    if (tracer.empty())
        GTEST_SKIP() << "strace is not installed (scripts/setup installs it): nothing can interrupt vk2l-cli at its calls";
    CliFixture launcher;
    launcher.installGame();
    launcher.root.makeFolder("Mods");
    launcher.rememberString(setting::MODDir, launcher.modDir());
    const fs::path archive = fs::path(launcher.root / "Downloads") / "bigmod.zip";
    provideArchive(0, {Tool::Python, "bigmod.zip", {{"art/a.tex", "a"}}}, archive, launcher.root);
    if (testing::Test::HasFatalFailure())
        return;

    // The rename that puts the finished mod in place is the install's last step.
    std::vector<std::string> traced{tracer, "-f", "-qq", "-o", "/dev/null", "-e", "inject=renameat2:signal=SIGINT:when=1"};
    for (std::string& word : launcher.cliCommand({"install", archive.string()}))
        traced.push_back(std::move(word));
    const Finished interrupted = [&] {
        const ScopedEnvironment noLeakCheck("ASAN_OPTIONS", "detect_leaks=0");
        return runProgram(traced);
    }();
    EXPECT_EQ(interrupted.exitCode, 0) << interrupted.err;
    EXPECT_TRUE(interrupted.out.starts_with("Installed the mod \"bigmod\" in \"" + launcher.modDir() + "/[VK2L]bigmod\".")
                ) << interrupted.out;
    EXPECT_EQ(interrupted.err.find("Cancel"), std::string::npos) << interrupted.err;
    EXPECT_EQ(sortedTree(launcher.modDir()), (std::vector<std::string>{"[VK2L]bigmod/", "[VK2L]bigmod/art/",
                                                                       "[VK2L]bigmod/art/a.tex"}));
}
#endif

} // namespace
} // namespace vk2l::test
