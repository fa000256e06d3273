// The launch's half of bench/relaunch: "Launch!" as the player's second, third and fourth launch
// meet it, on the game and mods that vk2l_bench_launch makes.
//
//   vk2l_bench_relaunch run FOLDER [--rebuild | --no-share]
//       the game's archive for a launch with every mod of FOLDER/Mods ticked, in name order; says
//       on stderr whether it was kept ("up-to-date") or "rebuilt", and how long that took once
//       the mods were read (what Launch! costs in the window, which has read them). --no-share first takes from the
//       last launch's record where its archive's entries came from: a rebuild then writes every
//       entry, as the launcher did before it took unchanged ones from the old archive.

#include "launch/archive_for_launch.h"
#include "platform/paths/launcher_path.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

void forgetEntrySources(const fs::path& launcherDir)
{
    const fs::path record = launcherDir / "last-launch.vk2l";
    std::ifstream in(record, std::ios::binary);
    if (!in)
        return;
    std::ostringstream kept;
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("source."))
            kept << line << '\n';
    }
    in.close();
    std::ofstream(record, std::ios::binary | std::ios::trunc) << kept.str();
}

int run(const fs::path& root, bool rebuild, bool noShare)
{
    if (noShare)
        forgetEntrySources(root / "Launcher");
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
    // Launch! in the window starts here: its list of mods is read already.
    const auto started = std::chrono::steady_clock::now();
    const vk2l::ArchiveForLaunch archive =
        vk2l::PrepareLaunchArchive({root / "Game", "EN", root / "Launcher"}, ticked, vk2l::noProgress(), rebuild);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
    if (!archive.outcome.done()) {
        std::fprintf(stderr, "not launched: %s\n", archive.outcome.reason.c_str());
        return 1;
    }
    std::fprintf(stderr, "%s in %.1f ms\n", archive.upToDate ? "up-to-date" : "rebuilt", took.count());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string option = argc == 4 ? argv[3] : "";
    const bool rebuild = option == "--rebuild";
    const bool noShare = option == "--no-share";
    if ((argc == 3 || rebuild || noShare) && std::string(argv[1]) == "run")
        return run(fs::absolute(argv[2]), rebuild, noShare);
    std::fprintf(stderr, "usage: vk2l_bench_relaunch run FOLDER [--rebuild | --no-share]\n");
    return 2;
}
