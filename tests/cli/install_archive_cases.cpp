/*
 * Builds the rows of a test table as plain data: no tool is run and no file touched here. Each row
 * pairs what goes into an archive, and the state of the game around it, with the exit code,
 * message and folder tree that the install must give. languages() and languageTree() give the same
 * names seen from both ends, packed and installed, so a change to one needs the other changed too.
 * toolArchives() takes the archives out of the rows in row order, and the tests look them up by
 * that position, so both functions have to give the same order on each call.
 */
#include "install_archive_cases.h"

#include <algorithm>

namespace vk2l::test {

namespace {

// UTF-8 written byte by byte, so the names do not depend on the encoding the compiler assumes for
// this source. The strings are constructed at program start, so the functions below are to be
// called from running tests, not from another file's static initialisers.
const std::string cafe = "caf\xC3\xA9";                                     // café
// The literal is split because a hex escape takes in every hex digit after it: unsplit, the "e"
// would join \x9F into one number too large for a char.
const std::string strasse = "Stra\xC3\x9F" "e";                              // Straße
// Split for the same reason, as "b" is a hex digit as well.
const std::string ueber = "\xC3\xBC" "ber";                                  // über
const std::string privet = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"; // Привет
const std::string nihongo = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";            // 日本語

// Five files covering accented Latin, Cyrillic and Japanese names. All lie under "dialogue", which
// the expected trees keep as a folder of the mod's own.
Entries languages()
{
    // The Japanese name serves as folder and as file, so that a folder's name is tested outside
    // ASCII too.
    return {{"dialogue/" + cafe + ".txt", "1"}, {"dialogue/" + strasse + ".txt", "2"}, {"dialogue/" + ueber + ".txt", "3"},
            {"dialogue/" + privet + ".txt", "4"}, {"dialogue/" + nihongo + "/" + nihongo + ".txt", "5"}};
}

// The tree expected once languages() is installed as the folder mod: its five files and the three
// folders that hold them, eight lines in all, each folder ending in "/".
std::vector<std::string> languageTree(const std::string& mod)
{
    std::vector<std::string> tree{mod + "/", mod + "/dialogue/", mod + "/dialogue/" + nihongo + "/",
                                  mod + "/dialogue/" + nihongo + "/" + nihongo + ".txt", mod + "/dialogue/" + privet + ".txt",
                                  mod + "/dialogue/" + strasse + ".txt", mod + "/dialogue/" + cafe + ".txt",
                                  mod + "/dialogue/" + ueber + ".txt"};
    // The test sorts the tree it finds with the same std::sort, which compares bytes as unsigned
    // values: "Straße" (0x53) comes before "café" (0x63), then "über" (0xC3), "Привет" (0xD0) and
    // the Japanese folder (0xE6).
    std::sort(tree.begin(), tree.end());
    return tree;
}

} // namespace

std::vector<InstallCase> installCases()
{
    // One name of 300 bytes, past the limit of 255; the expected message quotes both the name and
    // its length.
    const std::string longName(300, 'n');
    std::string deepPath;
    // Each folder name has 200 bytes, under the 255 allowed for one name, so only the length of
    // the whole path can be at fault. 25 rounds of 201 bytes with the slash make 5025.
    for (int i = 0; i < 25; ++i)
        deepPath += std::string(200, 'a' + i % 26) + "/";
    // Brings the path to 5030 bytes, over the 4095 named in the refusal even before the mod
    // folder's own path is added.
    deepPath += "x.tex";

    // The message is looked for as a substring, so a row may give just the part that matters to
    // it. A tree written out by hand must already be in byte order, since the test sorts only what
    // it finds; an empty tree means the refusal left the mod folder empty. In the code page 437
    // rows, byte 0x82 must arrive as é (C3 A9) and 0x8B as ï (C3 AF).
    return {
        // Names in any language, however the archive marks them.
        {"7-Zip's zip", {Tool::SevenZipZip, "Names.zip", languages()}, Game::BackedUp, {}, 0, "Installed the mod \"Names\"",
         languageTree("[VK2L]Names")},
        {"7-Zip's 7z", {Tool::SevenZip, "Names.7z", languages()}, Game::BackedUp, {}, 0, "Installed the mod \"Names\"",
         languageTree("[VK2L]Names")},
        {"Info-ZIP", {Tool::InfoZip, "Names.zip", languages()}, Game::BackedUp, {}, 0, "Installed the mod \"Names\"",
         languageTree("[VK2L]Names")},
        {"Python's zipfile", {Tool::Python, "Names.zip", languages()}, Game::BackedUp, {}, 0, "Installed the mod \"Names\"",
         languageTree("[VK2L]Names")},
        {"a pax tar", {Tool::TarPax, "Names.tar", languages()}, Game::BackedUp, {}, 0, "Installed the mod \"Names\"",
         languageTree("[VK2L]Names")},
        {"an old Windows zip in code page 437, unflagged", {Tool::PythonOem, "Old.zip", {{"dialogue/caf\x82.txt", "1"}}},
         Game::BackedUp, {}, 0, "Installed the mod \"Old\"",
         {"[VK2L]Old/", "[VK2L]Old/dialogue/", "[VK2L]Old/dialogue/" + cafe + ".txt"}},
        // Each name that is not UTF-8 is read again from the same entry, past those that are.
        {"an old Windows zip in code page 437, names of both kinds in turn",
         {Tool::PythonOem, "Old.zip", {{"dialogue/caf\x82.txt", "1"}, {"dialogue/plain.txt", "2"}, {"dialogue/na\x8Bve.txt", "3"}}},
         Game::BackedUp, {}, 0, "Installed the mod \"Old\"",
         {"[VK2L]Old/", "[VK2L]Old/dialogue/", "[VK2L]Old/dialogue/" + cafe + ".txt", "[VK2L]Old/dialogue/na\xC3\xAFve.txt",
          "[VK2L]Old/dialogue/plain.txt"}},
        {"a name in no character set the archive gives", {Tool::TarGnu, "Latin.tar", {{"dialogue/caf\xE9.txt", "1"}}},
         Game::BackedUp, {}, 1,
         "its entry \"dialogue/caf\\xE9.txt\" is a name that is text neither in UTF-8 nor in the character set the "
         "archive gives. Nothing was installed.",
         {}},

        // One layout rule, with or without a backup.
        {"a wrapper holding the readme, no backup",
         {Tool::InfoZip, "green-hills.zip", {{"Green Hills/readme.txt", "r"}, {"Green Hills/art/textures/grass.tex", "g"}}},
         Game::NotBackedUp, {}, 0, "Installed the mod \"Green Hills\" in",
         {"[VK2L]Green Hills/", "[VK2L]Green Hills/art/", "[VK2L]Green Hills/art/textures/",
          "[VK2L]Green Hills/art/textures/grass.tex", "[VK2L]Green Hills/readme.txt"}},
        {"a wrapper around the game's names, no backup: the game's own archive tells them",
         {Tool::SevenZip, "hills.7z", {{"Green Hills/dialogue/text1.txt", "g"}}}, Game::NotBackedUp, {}, 0,
         "Files that replace one of the game's: 1 of 1. Top folders: \"dialogue\". The archive's top folder \"Green "
         "Hills\" was dropped as a wrapper.",
         {"[VK2L]Green Hills/", "[VK2L]Green Hills/dialogue/", "[VK2L]Green Hills/dialogue/text1.txt"}},
        {"the mod's own top folder, with a backup", {Tool::Python, "bsb.zip", {{"art/sky/day.tex", "d"}}}, Game::BackedUp,
         {}, 0, "Files that replace one of the game's: 0 of 1. Top folders: \"art\".",
         {"[VK2L]bsb/", "[VK2L]bsb/art/", "[VK2L]bsb/art/sky/", "[VK2L]bsb/art/sky/day.tex"}},
        {"no game to tell by: kept, and said", {Tool::TarPax, "Sky Pack.tar", {{"Sky Pack/art/a.tex", "a"}}}, Game::None, {},
         0,
         "Everything lies in the folder \"Sky Pack\", which was kept as the mod's own: install with --drop-top-folder "
         "--replace if it is a wrapper.",
         {"[VK2L]Sky Pack/", "[VK2L]Sky Pack/Sky Pack/", "[VK2L]Sky Pack/Sky Pack/art/", "[VK2L]Sky Pack/Sky Pack/art/a.tex"}},
        {"... or dropped when the player says so", {Tool::TarPax, "Sky Pack.tar", {{"Sky Pack/art/a.tex", "a"}}}, Game::None,
         {"--drop-top-folder"}, 0, "Which of its files replace one of the game's is not known",
         {"[VK2L]Sky Pack/", "[VK2L]Sky Pack/art/", "[VK2L]Sky Pack/art/a.tex"}},
        {"a wrapper the player keeps", {Tool::InfoZip, "green-hills.zip", {{"Green Hills/readme.txt", "r"}}}, Game::BackedUp,
         {"--keep-top-folder"}, 0, "Installed the mod \"green-hills\"",
         {"[VK2L]green-hills/", "[VK2L]green-hills/Green Hills/", "[VK2L]green-hills/Green Hills/readme.txt"}},
        {"the default name is the wrapper's",
         {Tool::SevenZipZip, "better-dialogue.zip",
          {{"Better Dialogue v1.2/readme.txt", "r"}, {"Better Dialogue v1.2/dialogue/text1.txt", "t"}}},
         Game::BackedUp, {}, 0, "Installed the mod \"Better Dialogue v1.2\"",
         {"[VK2L]Better Dialogue v1.2/", "[VK2L]Better Dialogue v1.2/dialogue/",
          "[VK2L]Better Dialogue v1.2/dialogue/text1.txt", "[VK2L]Better Dialogue v1.2/readme.txt"}},
        {"--name with the tag makes one tag", {Tool::Python, "t.zip", {{"art/a.tex", "a"}}}, Game::BackedUp,
         {"--name", "[VK2L]Tagged"}, 0, "Installed the mod \"Tagged\"",
         {"[VK2L]Tagged/", "[VK2L]Tagged/art/", "[VK2L]Tagged/art/a.tex"}},

        // Names the launcher could not read back, or Windows could not store.
        {"a question mark", {Tool::Python, "Bad.zip", {{"art/q?.tex", "x"}}}, Game::BackedUp, {}, 1,
         "Bad.zip\" cannot be installed: its entry \"art/q?.tex\" is a name with the character \"?\", which Windows, "
         "and so the game, cannot store. Nothing was installed.",
         {}},
        {"a less-than sign", {Tool::Python, "Bad.zip", {{"art/a<b.tex", "x"}}}, Game::BackedUp, {}, 1,
         "its entry \"art/a<b.tex\" is a name with the character \"<\"", {}},
        {"a tab", {Tool::Python, "Bad.zip", {{"art/a\tb.tex", "x"}}}, Game::BackedUp, {}, 1,
         "its entry \"art/a\\x09b.tex\" is a name with the control character \\x09, which Windows", {}},
        {"control character 1", {Tool::TarGnu, "Bad.tar", {{"art/\x01.tex", "x"}}}, Game::BackedUp, {}, 1,
         "its entry \"art/\\x01.tex\" is a name with the control character \\x01", {}},
        {"a trailing dot", {Tool::Python, "Bad.zip", {{"art/sky.", "x"}}}, Game::BackedUp, {}, 1,
         "its entry \"art/sky.\" is a name that ends in a dot or a blank, which Windows drops.", {}},
        {"a trailing blank", {Tool::Python, "Bad.zip", {{"art /sky.tex", "x"}}}, Game::BackedUp, {}, 1,
         "its entry \"art /sky.tex\" is a name that ends in a dot or a blank", {}},
        {"a device name", {Tool::InfoZip, "Bad.zip", {{"art/con.tex", "x"}}}, Game::BackedUp, {}, 1,
         "its entry \"art/con.tex\" is a name that Windows keeps for a device (\"con\").", {}},
        {"a name over 255 bytes", {Tool::Python, "Bad.zip", {{"art/" + longName, "x"}}}, Game::BackedUp, {}, 1,
         "its entry \"art/" + longName + "\" is a name of 300 bytes, longer than the 255 a file system stores. Nothing "
         "was installed.",
         {}},
        {"a path too long for the scan", {Tool::Python, "Deep.zip", {{deepPath, "x"}}}, Game::BackedUp, {}, 1,
         "bytes in the mod folder, longer than the 4095 that the system lets the launcher open. Nothing was installed.", {},
         "Windows opens paths of up to 32767 characters, so the launcher goes on to write the mod, and Wine's own limit of "
         "4095 bytes on the build machine's disk makes that fail (\"General failure\")"},
    };
}

// The name is in capitals because its test first puts a mod folder "Seven" in place and expects
// the two to clash despite the case.
ToolArchive nameInTheWayArchive() { return {Tool::Python, "SEVEN.zip", {{"art/new.tex", "new"}}}; }

std::vector<ToolArchive> toolArchives()
{
    std::vector<ToolArchive> archives;
    // Rows with notOnWindows set are copied too: skipping one would shift the number of each
    // archive after it, while the test counts by the row's place in the full table.
    for (const InstallCase& c : installCases())
        archives.push_back(c.made);
    // Must stay directly after the rows: its test asks for the index installCases().size().
    archives.push_back(nameInTheWayArchive());
    return archives;
}

} // namespace vk2l::test
