// The launch's half of bench/relaunch: "Launch!" as the player's second, third and fourth launch
// meet it, on the game and mods that vk2l_bench_launch makes.
//
//   vk2l_bench_relaunch run FOLDER [--rebuild]   the game's archive for a launch with every mod of
//                                                FOLDER/Mods ticked, in name order; says on stdout
//                                                whether it was kept ("up-to-date") or "rebuilt"

#include "launch/archive_for_launch.h"
#include "platform/paths/launcher_path.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

int run(const fs::path& root, bool rebuild)
{
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(root / "Mods"))
        folders.push_back(entry.path());
    std::sort(folders.begin(), folders.end());
    std::vector<vk2l::ModINFO> mods;
    for (const fs::path& folder : folders) {
        vk2l::ModINFO& mod = mods.emplace_back();
        mod.Name = folder.filename().string();
        mod.Folder = folder;
        std::vector<std::string> files;
        for (const auto& file : fs::recursive_directory_iterator(folder)) {
            if (!file.is_regular_file())
                continue;
            std::string relative = file.path().lexically_relative(folder).generic_string();
            std::replace(relative.begin(), relative.end(), '/', '\\');
            files.push_back(relative);
        }
        std::sort(files.begin(), files.end());
        for (const std::string& file : files)
            mod.Files.emplace_back(file);
    }
    std::vector<const vk2l::ModINFO*> ticked;
    for (const vk2l::ModINFO& mod : mods)
        ticked.push_back(&mod);
    const vk2l::ArchiveForLaunch archive =
        vk2l::PrepareLaunchArchive({root / "Game", "EN", root / "Launcher"}, ticked, vk2l::noProgress(), rebuild);
    if (!archive.outcome.done()) {
        std::fprintf(stderr, "not launched: %s\n", archive.outcome.reason.c_str());
        return 1;
    }
    std::fprintf(stderr, "%s\n", archive.upToDate ? "up-to-date" : "rebuilt");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const bool rebuild = argc == 4 && std::string(argv[3]) == "--rebuild";
    if ((argc == 3 || rebuild) && std::string(argv[1]) == "run")
        return run(fs::absolute(argv[2]), rebuild);
    std::fprintf(stderr, "usage: vk2l_bench_relaunch run FOLDER [--rebuild]\n");
    return 2;
}
