#pragma once

// Archives made by the tools players' mods come from (7-Zip, Info-ZIP, Python's zipfile, GNU
// tar), as the install tests want them. Plain C++: the Windows test run makes them on the build
// machine with a program of its own (make_tool_archives.cpp), since a test under Wine cannot
// start the Linux tools.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace vk2l::test {

enum class Tool {
    SevenZipZip, // 7z a -tzip: UTF-8 names with the zip's UTF-8 flag
    SevenZip,    // 7z a: a .7z, its names in UTF-16
    InfoZip,     // zip -r: the names' bytes, with Info-ZIP's own UTF-8 record
    Python,      // zipfile: non-ASCII names flagged UTF-8; any name at all, even ones no disk holds
    PythonOem,   // zipfile, then the names' bytes put in unflagged, as old Windows packers wrote them
    TarPax,      // tar --format=pax: names in pax headers, in UTF-8
    TarGnu,      // tar --format=gnu: the names' bytes as the disk has them
};

// Names as bytes, "/" between folders; contents.
using Entries = std::vector<std::pair<std::string, std::string>>;

// An archive by file name (what the player downloaded), the tool that packs it and what it holds.
struct ToolArchive {
    Tool tool;
    std::string archive;
    Entries entries;
};

// The shell command (for /bin/sh -c, in a UTF-8 locale) that makes file from made with its tool,
// after the files or script it reads were written into work (a folder of the caller's, emptied
// of what an earlier call left). Empty, with why in missing, when the tool is not installed.
std::string toolCommand(const ToolArchive& made, const std::filesystem::path& file, const std::filesystem::path& work,
                        std::string& missing);

} // namespace vk2l::test
