// vk2l-pod: the launcher's POD archive code on the command line, for modders.

#include "pod_commands.h"

#include "platform/errors/launcher_error.h"
#include "platform/process/command_line.h"
#include "platform/paths/native_path.h"

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace vk2l::tool;

// The text starts right after the opening parenthesis and ends with a line break, so it prints
// without a blank line in front and leaves the prompt on a new line.
constexpr std::string_view overview = R"(Usage: vk2l-pod COMMAND ARGUMENTS...

Reads and writes version-3 POD archives, the game's container files, with the same code as the
Velkaranth 2 MOD Launcher.

Commands:
  list ARCHIVE         show the size, offset and name of every entry
  unpack ARCHIVE DIR   write every entry as a file below DIR
  pack DIR ARCHIVE     pack every file below DIR into a new archive
  verify ARCHIVE       check every rule of the version-3 layout

Run "vk2l-pod COMMAND --help" for more about one command, "vk2l-pod --version" for the version.
)";

// The argument count leaves out the command's own name and is exact: main accepts neither fewer
// nor more.
struct Command {
    std::string_view name;
    std::size_t argumentCount;
    std::string_view help;
};

// main looks commands up here, but run chooses the function by name. A new row needs a branch in
// run as well, or it would be carried out as verify.
constexpr Command commands[] = {
    {"list", 1, R"(Usage: vk2l-pod list ARCHIVE

Prints one line per entry, in directory order: the size in bytes, the offset of the content in
the archive, and the entry's name (backslash-separated, as stored).
)"},
    {"unpack", 2, R"(Usage: vk2l-pod unpack ARCHIVE DIR

Writes every entry of ARCHIVE as a file below DIR, creating DIR and the entries' folders.
Existing files of the same names are replaced, matched without regard to letter case; other
files in DIR are left alone. Entries whose names are absolute, hold a colon or climb out with
".." are skipped with a warning, and no symbolic link below DIR is followed.
)"},
    {"pack", 2, R"(Usage: vk2l-pod pack DIR ARCHIVE

Packs every file below DIR into a new version-3 archive, exactly as the launcher builds the
game's archive: DIR's own files first, then each sub-folder's, breadth first; hidden files are
packed, hidden folders are not. ARCHIVE is replaced only once the new archive is complete.
)"},
    {"verify", 1, R"(Usage: vk2l-pod verify ARCHIVE

Checks ARCHIVE against every rule of the version-3 layout (fixed header words, comment field,
contents one after the other from byte 288, directory right after them, name table right after
the directory with each name ended by a zero byte, the name-table size, the 2 GiB limit) and
names every rule that fails. Exits with 0 only when all of them hold.
)"},
};

bool isHelp(std::string_view argument) { return argument == "--help" || argument == "-h"; }

// Status 2 stands for a wrong command line, and 1 for a command that was started and failed, so
// scripts can tell them apart.
int usageError(const std::string& text)
{
    std::cerr << "vk2l-pod: " << text << " (see vk2l-pod --help)\n";
    return 2;
}

// Expects the argument count to be checked already: path(1) reads the second argument without a
// test of its own. Reports go to stdout, while the warnings of unpack go to stderr and stay out of
// a redirected report.
int run(const Command& command, const std::vector<std::string>& arguments)
{
    const auto path = [&](std::size_t i) { return vk2l::pathFromText(arguments[i]); };
    if (command.name == "list")
        return listArchive(path(0), std::cout);
    if (command.name == "unpack")
        return unpackArchive(path(0), path(1), std::cout, std::cerr);
    if (command.name == "pack")
        return packFolder(path(0), path(1), std::cout);
    // Reached by elimination, as verify is the one name in the table not tested above.
    return verifyArchive(path(0), std::cout);
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments = vk2l::commandLineArguments(argc, argv);
    if (arguments.empty())
        return usageError("no command given");
    // Tests only the first argument; after a command name, the same words ask for that command's
    // help instead.
    if (isHelp(arguments[0])) {
        std::cout << overview;
        return 0;
    }
    if (arguments[0] == "--version") {
        std::cout << "vk2l-pod " VK2L_VERSION "\n";
        return 0;
    }
    for (const Command& command : commands) {
        if (command.name != arguments[0])
            continue;
        const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
        // Comes before the count check, so "unpack --help" prints help although unpack takes two
        // arguments. Help wins at any position, so a file really named "-h" has to be given as
        // "./-h".
        for (const std::string& argument : rest) {
            if (isHelp(argument)) {
                std::cout << command.help;
                return 0;
            }
        }
        if (rest.size() != command.argumentCount)
            return usageError(std::string(command.name) + " takes " + std::to_string(command.argumentCount)
                              + (command.argumentCount == 1 ? " argument" : " arguments"));
        // CommandFailed is a plain struct that doesn't derive from std::exception, so it needs its
        // own clause; without it the exception would leave main and end the program. All three
        // clauses print one line and go on to the return of 1 below.
        try {
            return run(command, rest);
        } catch (const vk2l::LauncherError& error) {
            std::cerr << "vk2l-pod: " << error.what() << '\n';
        } catch (const CommandFailed& failure) {
            std::cerr << "vk2l-pod: " << failure.text << '\n';
        } catch (const std::exception& error) {
            std::cerr << "vk2l-pod: " << error.what() << '\n';
        }
        return 1;
    }
    // The loop returns as soon as a name matches, so this point means that none did. The
    // comparison is exact, and "List" also ends here.
    return usageError("unknown command \"" + arguments[0] + "\"");
}
