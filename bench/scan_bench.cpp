// The scan's half of bench/scan-vs-find: makes a mod folder, and scans it as the launcher does.
//
//   vk2l_bench_scan make FOLDER [MODS [FILES]]   MODS mods of FILES files each, in a few folders
//   vk2l_bench_scan scan FOLDER                  the catalogue scan; prints how many files it found

#include "mods/mod_scan.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class QuietPlayer : public vk2l::Player {
public:
    Answer showMessage(Kind, const std::string&, Buttons buttons) override
    {
        return buttons != Buttons::Ok ? Answer::No : Answer::Ok;
    }
    std::optional<fs::path> chooseFolder(const std::string&, const fs::path&) override { return std::nullopt; }
    std::optional<fs::path> chooseFile(const std::string&, const std::string&, FileDialog) override { return std::nullopt; }
};

int make(const fs::path& root, std::size_t mods, std::size_t files)
{
    for (std::size_t m = 0; m < mods; ++m) {
        const fs::path mod = root / ("[VK2L]Mod " + std::to_string(m));
        fs::create_directories(mod);
        std::ofstream(mod / "readme.txt") << "Mod " << m << "\r\nA mod for the benchmark.\r\n";
        std::ofstream(mod / "screenshot.jpg") << "not decoded by the scan";
        for (std::size_t f = 0; f < files; ++f) {
            const fs::path folder = mod / (f % 2 ? "art" : "sound") / ("set" + std::to_string(f % 5));
            fs::create_directories(folder);
            std::ofstream(folder / ("file" + std::to_string(f) + ".dat")) << f;
        }
    }
    return 0;
}

int scan(const fs::path& root)
{
    std::vector<vk2l::ModINFO> mods;
    std::unique_ptr<vk2l::TPOD> pod;
    QuietPlayer player;
    vk2l::ScanMods({root, false, true, {}, nullptr}, mods, pod, player);
    std::size_t files = 0;
    for (const vk2l::ModINFO& mod : mods)
        files += mod.Files.size();
    std::printf("%zu mods, %zu files\n", mods.size(), files);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::string(argv[1]) == "make")
        return make(fs::absolute(argv[2]), argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1000,
                    argc > 4 ? std::strtoull(argv[4], nullptr, 10) : 200);
    if (argc == 3 && std::string(argv[1]) == "scan")
        return scan(fs::absolute(argv[2]));
    std::fprintf(stderr, "usage: vk2l_bench_scan make FOLDER [MODS [FILES]] | scan FOLDER\n");
    return 2;
}
