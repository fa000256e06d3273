// vk2l-cli install on archives made by the tools players' mods come from (7-Zip, Info-ZIP,
// Python's zipfile, GNU tar), run in the "C" locale: names in any script arrive as they were
// packed, one layout rule places the top folder with or without a backup, names Windows cannot
// store are refused by name before anything is written, and each outcome says what it did.
#include "cli_fixture.h"

#include "cli_process.h"
#include "launch/launcher_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>

namespace vk2l::test {
namespace {

namespace fs = std::filesystem;

enum class Tool {
    SevenZipZip, // 7z a -tzip: UTF-8 names with the zip's UTF-8 flag
    SevenZip,    // 7z a: a .7z, its names in UTF-16
    InfoZip,     // zip -r: the names' bytes, with Info-ZIP's own UTF-8 record
    Python,      // zipfile: non-ASCII names flagged UTF-8; any name at all, even ones no disk holds
    PythonOem,   // zipfile, then the names' bytes put in unflagged, as old Windows packers wrote them
    TarPax,      // tar --format=pax: names in pax headers, in UTF-8
    TarGnu,      // tar --format=gnu: the names' bytes as the disk has them
};

std::string sevenZip()
{
    for (const char* name : {"/usr/bin/7z", "/usr/bin/7zz", "/usr/bin/7za"}) {
        if (fs::exists(name))
            return name;
    }
    return {};
}

std::string shellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string hex(const std::string& bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (const char c : bytes) {
        out += digits[static_cast<unsigned char>(c) >> 4];
        out += digits[static_cast<unsigned char>(c) & 0x0F];
    }
    return out;
}

using Entries = std::vector<std::pair<std::string, std::string>>;

// The archive at file, made by the tool from the entries (names as bytes, "/" between folders).
// Fails the test when the tool is missing or fails: scripts/setup installs every one of them.
void makeWithTool(Tool tool, const fs::path& file, const Entries& entries, const TempFolder& work)
{
    std::string command;
    if (tool == Tool::Python || tool == Tool::PythonOem) {
        std::string script = "import sys, zipfile\nentries = [\n";
        for (const auto& [name, contents] : entries)
            script += "  (bytes.fromhex('" + hex(name) + "'), bytes.fromhex('" + hex(contents) + "')),\n";
        script += "]\nout = sys.argv[1]\n";
        if (tool == Tool::Python) {
            script += "with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED) as z:\n"
                      "    for name, data in entries:\n"
                      "        z.writestr(name.decode('utf-8', 'surrogateescape'), data)\n";
        } else {
            // zipfile flags every name that is not ASCII; the bytes go in afterwards under
            // ASCII stand-ins of their length, in the local headers and the central directory.
            script += "stand = lambda n: bytes(b if b < 128 else 35 for b in n)\n"
                      "with zipfile.ZipFile(out, 'w') as z:\n"
                      "    for name, data in entries:\n"
                      "        z.writestr(stand(name).decode('ascii'), data)\n"
                      "raw = open(out, 'rb').read()\n"
                      "for name, data in entries:\n"
                      "    raw = raw.replace(stand(name), name)\n"
                      "open(out, 'wb').write(raw)\n";
        }
        const std::string scriptFile = work.write("make.py", script);
        command = "python3 " + shellQuoted(scriptFile) + " " + shellQuoted(file.string());
    } else {
        const fs::path source = fs::path(work.path()) / "source";
        fs::remove_all(source);
        std::vector<std::string> tops;
        for (const auto& [name, contents] : entries) {
            const fs::path path = source / fs::path(name);
            fs::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary) << contents;
            const std::string top = name.substr(0, name.find('/'));
            if (std::find(tops.begin(), tops.end(), top) == tops.end())
                tops.push_back(top);
        }
        std::string items;
        for (const std::string& top : tops)
            items += " " + shellQuoted(top);
        const std::string seven = sevenZip();
        switch (tool) {
        case Tool::SevenZipZip: command = seven + " a -bd -tzip " + shellQuoted(file.string()) + items + " >/dev/null"; break;
        case Tool::SevenZip: command = seven + " a -bd " + shellQuoted(file.string()) + items + " >/dev/null"; break;
        case Tool::InfoZip: command = "zip -qr " + shellQuoted(file.string()) + items; break;
        case Tool::TarPax: command = "tar --format=pax -cf " + shellQuoted(file.string()) + items; break;
        case Tool::TarGnu: command = "tar --format=gnu -cf " + shellQuoted(file.string()) + items; break;
        default: break;
        }
        command = "cd " + shellQuoted(source.string()) + " && " + command;
        ASSERT_FALSE(seven.empty() && (tool == Tool::SevenZip || tool == Tool::SevenZipZip))
            << "7z is not installed (scripts/setup installs it)";
    }
    // The tools read and write their names as UTF-8 text, as a player's desktop has them.
    const ScopedEnvironment utf8("LC_ALL", "C.UTF-8");
    const Finished made = runProgram({"/bin/sh", "-c", command});
    ASSERT_EQ(made.exitCode, 0) << command << "\n" << made.err;
    ASSERT_TRUE(fs::exists(file)) << command;
}

const std::string cafe = "caf\xC3\xA9";                                     // café
const std::string strasse = "Stra\xC3\x9F" "e";                              // Straße
const std::string ueber = "\xC3\xBC" "ber";                                  // über
const std::string privet = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"; // Привет
const std::string nihongo = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";            // 日本語

Entries languages()
{
    return {{"dialogue/" + cafe + ".txt", "1"}, {"dialogue/" + strasse + ".txt", "2"}, {"dialogue/" + ueber + ".txt", "3"},
            {"dialogue/" + privet + ".txt", "4"}, {"dialogue/" + nihongo + "/" + nihongo + ".txt", "5"}};
}

std::vector<std::string> languageTree(const std::string& mod)
{
    std::vector<std::string> tree{mod + "/", mod + "/dialogue/", mod + "/dialogue/" + nihongo + "/",
                                  mod + "/dialogue/" + nihongo + "/" + nihongo + ".txt", mod + "/dialogue/" + privet + ".txt",
                                  mod + "/dialogue/" + strasse + ".txt", mod + "/dialogue/" + cafe + ".txt",
                                  mod + "/dialogue/" + ueber + ".txt"};
    std::sort(tree.begin(), tree.end());
    return tree;
}

std::vector<std::string> sortedTree(const std::string& folder)
{
    std::vector<std::string> tree = treeOf(folder);
    std::sort(tree.begin(), tree.end());
    return tree;
}

enum class Game { BackedUp, NotBackedUp, None };

TEST(InstallArchives, EachToolsArchiveInstallsAsPackedOrIsRefusedByNameBeforeAnythingIsWritten)
{
    const std::string longName(300, 'n');
    std::string deepPath;
    for (int i = 0; i < 25; ++i)
        deepPath += std::string(200, 'a' + i % 26) + "/";
    deepPath += "x.tex";

    const struct {
        const char* what;
        Tool tool;
        const char* archive;
        Entries entries;
        Game game;
        std::vector<std::string> options;
        int exitCode;
        std::string says; // in stdout when installed, in stderr otherwise
        std::vector<std::string> tree; // below the mod folder afterwards
    } cases[] = {
        // Names in any language, however the archive marks them.
        {"7-Zip's zip", Tool::SevenZipZip, "Names.zip", languages(), Game::BackedUp, {}, 0, "Installed the mod \"Names\"",
         languageTree("[VK2L]Names")},
        {"7-Zip's 7z", Tool::SevenZip, "Names.7z", languages(), Game::BackedUp, {}, 0, "Installed the mod \"Names\"",
         languageTree("[VK2L]Names")},
        {"Info-ZIP", Tool::InfoZip, "Names.zip", languages(), Game::BackedUp, {}, 0, "Installed the mod \"Names\"",
         languageTree("[VK2L]Names")},
        {"Python's zipfile", Tool::Python, "Names.zip", languages(), Game::BackedUp, {}, 0, "Installed the mod \"Names\"",
         languageTree("[VK2L]Names")},
        {"a pax tar", Tool::TarPax, "Names.tar", languages(), Game::BackedUp, {}, 0, "Installed the mod \"Names\"",
         languageTree("[VK2L]Names")},
        {"an old Windows zip in code page 437, unflagged", Tool::PythonOem, "Old.zip", {{"dialogue/caf\x82.txt", "1"}},
         Game::BackedUp, {}, 0, "Installed the mod \"Old\"",
         {"[VK2L]Old/", "[VK2L]Old/dialogue/", "[VK2L]Old/dialogue/" + cafe + ".txt"}},
        {"a name in no character set the archive gives", Tool::TarGnu, "Latin.tar", {{"dialogue/caf\xE9.txt", "1"}},
         Game::BackedUp, {}, 1,
         "its entry \"dialogue/caf\\xE9.txt\" is a name that is text neither in UTF-8 nor in the character set the "
         "archive gives. Nothing was installed.",
         {}},

        // One layout rule, with or without a backup.
        {"a wrapper holding the readme, no backup", Tool::InfoZip, "green-hills.zip",
         {{"Green Hills/readme.txt", "r"}, {"Green Hills/art/textures/grass.tex", "g"}}, Game::NotBackedUp, {}, 0,
         "Installed the mod \"Green Hills\" in",
         {"[VK2L]Green Hills/", "[VK2L]Green Hills/art/", "[VK2L]Green Hills/art/textures/",
          "[VK2L]Green Hills/art/textures/grass.tex", "[VK2L]Green Hills/readme.txt"}},
        {"a wrapper around the game's names, no backup: the game's own archive tells them", Tool::SevenZip, "hills.7z",
         {{"Green Hills/dialogue/text1.txt", "g"}}, Game::NotBackedUp, {}, 0,
         "Files that replace one of the game's: 1 of 1. Top folders: \"dialogue\". The archive's top folder \"Green "
         "Hills\" was dropped as a wrapper.",
         {"[VK2L]Green Hills/", "[VK2L]Green Hills/dialogue/", "[VK2L]Green Hills/dialogue/text1.txt"}},
        {"the mod's own top folder, with a backup", Tool::Python, "bsb.zip", {{"art/sky/day.tex", "d"}}, Game::BackedUp,
         {}, 0, "Files that replace one of the game's: 0 of 1. Top folders: \"art\".",
         {"[VK2L]bsb/", "[VK2L]bsb/art/", "[VK2L]bsb/art/sky/", "[VK2L]bsb/art/sky/day.tex"}},
        {"no game to tell by: kept, and said", Tool::TarPax, "Sky Pack.tar", {{"Sky Pack/art/a.tex", "a"}}, Game::None, {}, 0,
         "Everything lies in the folder \"Sky Pack\", which was kept as the mod's own: install with --drop-top-folder "
         "--replace if it is a wrapper.",
         {"[VK2L]Sky Pack/", "[VK2L]Sky Pack/Sky Pack/", "[VK2L]Sky Pack/Sky Pack/art/", "[VK2L]Sky Pack/Sky Pack/art/a.tex"}},
        {"... or dropped when the player says so", Tool::TarPax, "Sky Pack.tar", {{"Sky Pack/art/a.tex", "a"}}, Game::None,
         {"--drop-top-folder"}, 0, "Which of its files replace one of the game's is not known",
         {"[VK2L]Sky Pack/", "[VK2L]Sky Pack/art/", "[VK2L]Sky Pack/art/a.tex"}},
        {"a wrapper the player keeps", Tool::InfoZip, "green-hills.zip", {{"Green Hills/readme.txt", "r"}}, Game::BackedUp,
         {"--keep-top-folder"}, 0, "Installed the mod \"green-hills\"",
         {"[VK2L]green-hills/", "[VK2L]green-hills/Green Hills/", "[VK2L]green-hills/Green Hills/readme.txt"}},
        {"the default name is the wrapper's", Tool::SevenZipZip, "better-dialogue.zip",
         {{"Better Dialogue v1.2/readme.txt", "r"}, {"Better Dialogue v1.2/dialogue/text1.txt", "t"}}, Game::BackedUp, {}, 0,
         "Installed the mod \"Better Dialogue v1.2\"",
         {"[VK2L]Better Dialogue v1.2/", "[VK2L]Better Dialogue v1.2/dialogue/",
          "[VK2L]Better Dialogue v1.2/dialogue/text1.txt", "[VK2L]Better Dialogue v1.2/readme.txt"}},
        {"--name with the tag makes one tag", Tool::Python, "t.zip", {{"art/a.tex", "a"}}, Game::BackedUp,
         {"--name", "[VK2L]Tagged"}, 0, "Installed the mod \"Tagged\"",
         {"[VK2L]Tagged/", "[VK2L]Tagged/art/", "[VK2L]Tagged/art/a.tex"}},

        // Names the launcher could not read back, or Windows could not store.
        {"a question mark", Tool::Python, "Bad.zip", {{"art/q?.tex", "x"}}, Game::BackedUp, {}, 1,
         "Bad.zip\" cannot be installed: its entry \"art/q?.tex\" is a name with the character \"?\", which Windows, "
         "and so the game, cannot store. Nothing was installed.",
         {}},
        {"a less-than sign", Tool::Python, "Bad.zip", {{"art/a<b.tex", "x"}}, Game::BackedUp, {}, 1,
         "its entry \"art/a<b.tex\" is a name with the character \"<\"", {}},
        {"a tab", Tool::Python, "Bad.zip", {{"art/a\tb.tex", "x"}}, Game::BackedUp, {}, 1,
         "its entry \"art/a\\x09b.tex\" is a name with the control character \\x09, which Windows", {}},
        {"control character 1", Tool::TarGnu, "Bad.tar", {{"art/\x01.tex", "x"}}, Game::BackedUp, {}, 1,
         "its entry \"art/\\x01.tex\" is a name with the control character \\x01", {}},
        {"a trailing dot", Tool::Python, "Bad.zip", {{"art/sky.", "x"}}, Game::BackedUp, {}, 1,
         "its entry \"art/sky.\" is a name that ends in a dot or a blank, which Windows drops.", {}},
        {"a trailing blank", Tool::Python, "Bad.zip", {{"art /sky.tex", "x"}}, Game::BackedUp, {}, 1,
         "its entry \"art /sky.tex\" is a name that ends in a dot or a blank", {}},
        {"a device name", Tool::InfoZip, "Bad.zip", {{"art/con.tex", "x"}}, Game::BackedUp, {}, 1,
         "its entry \"art/con.tex\" is a name that Windows keeps for a device (\"con\").", {}},
        {"a name over 255 bytes", Tool::Python, "Bad.zip", {{"art/" + longName, "x"}}, Game::BackedUp, {}, 1,
         "its entry \"art/" + longName + "\" is a name of 300 bytes, longer than the 255 a file system stores. Nothing "
         "was installed.",
         {}},
        {"a path too long for the scan", Tool::Python, "Deep.zip", {{deepPath, "x"}}, Game::BackedUp, {}, 1,
         "bytes in the mod folder, longer than the 4095 that the system lets the launcher open. Nothing was installed.", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CliFixture launcher;
        if (c.game != Game::None)
            launcher.installGame();
        launcher.root.makeFolder("Mods");
        launcher.rememberString(setting::MODDir, launcher.modDir());
        if (c.game == Game::BackedUp) {
            ASSERT_EQ(launcher.cli({"backup"}).exitCode, 0);
        }
        const fs::path archive = fs::path(launcher.root / "Downloads") / c.archive;
        fs::create_directories(archive.parent_path());
        makeWithTool(c.tool, archive, c.entries, launcher.root);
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
    const fs::path archive = fs::path(launcher.root / "Downloads") / "SEVEN.zip";
    fs::create_directories(archive.parent_path());
    makeWithTool(Tool::Python, archive, {{"art/new.tex", "new"}}, launcher.root);

    const Finished stopped = launcher.cli({"install", archive.string()});
    EXPECT_EQ(stopped.exitCode, 1);
    EXPECT_EQ(stopped.err, "A mod named \"SEVEN\" is there already: \"" + launcher.modDir()
                               + "/Seven\". Nothing was installed. Install it with --replace to replace that mod.\n");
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
    fs::create_directories(archive.parent_path());
    makeWithTool(Tool::Python, archive, {{"art/a.tex", "a"}}, launcher.root);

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
