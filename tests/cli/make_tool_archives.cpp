// make_tool_archives FOLDER: makes every archive of toolArchives() with its real tool, the i-th
// as FOLDER/i/<its file name>, for the Windows test run, whose tests under Wine cannot start the
// Linux tools. A program of the build machine, built with its own compiler; what was in FOLDER
// before is gone.
#include "tool_archives.h"
#include "install_archive_cases.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;
using namespace vk2l::test;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_tool_archives FOLDER\n";
        return 2;
    }
    const fs::path folder = fs::absolute(argv[1]);
    fs::remove_all(folder);
    // The tools read and write their names as UTF-8 text, as a player's desktop has them.
    ::setenv("LC_ALL", "C.UTF-8", 1);
    const std::vector<ToolArchive> archives = toolArchives();
    for (std::size_t i = 0; i < archives.size(); ++i) {
        const fs::path file = folder / std::to_string(i) / archives[i].archive;
        const fs::path work = folder / (std::to_string(i) + ".work");
        fs::create_directories(file.parent_path());
        std::string missing;
        const std::string command = toolCommand(archives[i], file, work, missing);
        if (command.empty()) {
            std::cerr << missing << "\n";
            return 1;
        }
        const int status = std::system(command.c_str());
        if (status != 0 || !fs::exists(file)) {
            std::cerr << "make_tool_archives: " << command << "\nfailed (status " << status << ") for " << file << "\n";
            return 1;
        }
        fs::remove_all(work);
    }
    std::cout << "Made " << archives.size() << " archives in " << folder << "\n";
    return 0;
}
