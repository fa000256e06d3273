// Times the conflict check on many ticked mods with many files, some shared, and, as the peer in
// the same run, the plain way to find shared paths: an upper-cased copy of every path of every
// mod in one hash set. The launcher's first check searched its whole register for every file instead: about
// 10^10 comparisons for 100 mods of 2,000 files.
//
//   vk2l_bench_conflicts [MODS [FILES]]      (default 100 2000)

#include "launch/conflict_check.h"
#include "platform/text/ascii_case.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

namespace {

template <typename Work>
double fastestOf(int rounds, Work work)
{
    double best = 1e9;
    for (int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    const std::size_t modCount = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100;
    const std::size_t fileCount = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 2000;
    std::vector<vk2l::ModINFO> mods(modCount);
    for (std::size_t m = 0; m < modCount; ++m) {
        mods[m].Name = "Mod number " + std::to_string(m);
        for (std::size_t f = 0; f < fileCount; ++f) {
            // One file in twenty is shared with the next mod (in another letter case), the rest are the mod's own.
            const bool shared = f % 20 == 0;
            const std::size_t owner = shared ? m - m % 2 : m;
            std::string path = "Art\\Textures\\Set" + std::to_string(f % 37) + "\\texture_" + std::to_string(owner) + "_"
                             + std::to_string(f) + ".tex";
            mods[m].Files.emplace_back(shared && m % 2 ? vk2l::asciiUpper(path) : path);
        }
    }
    const std::vector<bool> ticks(modCount, true);
    std::size_t pairs = 0;
    const double check = fastestOf(5, [&] { pairs = vk2l::findConflicts(mods, ticks).size(); });
    std::size_t paths = 0;
    const double peer = fastestOf(5, [&] {
        std::unordered_set<std::string> all;
        for (const vk2l::ModINFO& mod : mods)
            for (const vk2l::LauncherPath& file : mod.Files)
                all.insert(vk2l::asciiUpper(file.text()));
        paths = all.size();
    });
    std::printf("%zu ticked mods x %zu files: %zu clashing pairs, %zu distinct paths\n", modCount, fileCount, pairs, paths);
    std::printf("  conflict check       %8.4f s (goal: under 0.1 s)\n", check);
    std::printf("  one hash set (peer)  %8.4f s   ratio %.2f\n", peer, check / peer);
    return 0;
}
