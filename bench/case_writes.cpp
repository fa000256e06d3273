// Copies 2,000 files into a folder that already holds 20,000, through the launcher's target-folder
// writer, three times: with names spelled exactly as the existing files, with the same names in
// another letter case (each replaces the file it matches), and with new names. Prints the time of
// each and its ratio to the exact case; a case-insensitive file system stand-in that re-reads the
// folder for every name would take a hundred times longer in the last two.
//
//   vk2l_bench_case_writes FOLDER [EXISTING [COPIES]]

#include "platform/text/ascii_case.h"
#include "platform/fs/target_folder.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string nameOf(std::size_t i) { return "Texture_" + std::to_string(i) + ".tex"; }

double timedCopies(const fs::path& target, const fs::path& source, const std::vector<std::string>& names)
{
    const auto start = std::chrono::steady_clock::now();
    vk2l::TargetFolder folder(target);
    for (const std::string& name : names)
        folder.copyIn(source, vk2l::LauncherPath("art") / name);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: vk2l_bench_case_writes FOLDER [EXISTING [COPIES]]\n");
        return 2;
    }
    const fs::path root = argv[1];
    const std::size_t existing = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20000;
    const std::size_t copies = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 2000;

    fs::create_directories(root / "game" / "art");
    for (std::size_t i = 0; i < existing; ++i)
        std::ofstream(root / "game" / "art" / nameOf(i)) << "existing file " << i << '\n';
    const fs::path source = root / "mod.tex";
    std::ofstream(source) << std::string(4096, 'm');

    std::vector<std::string> exact, otherCase, fresh;
    for (std::size_t i = 0; i < copies; ++i) {
        const std::size_t pick = i * (existing / copies);
        exact.push_back(nameOf(pick));
        otherCase.push_back(vk2l::asciiUpper(nameOf(pick + 1)));
        fresh.push_back("new_" + nameOf(i));
    }

    const double exactTime = timedCopies(root / "game", source, exact);
    const double otherTime = timedCopies(root / "game", source, otherCase);
    const double newTime = timedCopies(root / "game", source, fresh);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(root / "game" / "art"))
        ++files;
    if (files != existing + copies) {
        std::fprintf(stderr, "expected %zu files after the copies, found %zu\n", existing + copies, files);
        return 1;
    }
    std::printf("%zu copies into a folder of %zu files, seconds (ratio to exact case):\n", copies, existing);
    std::printf("  exact case   %8.3f\n", exactTime);
    std::printf("  other case   %8.3f (%.2f)\n", otherTime, otherTime / exactTime);
    std::printf("  new names    %8.3f (%.2f)\n", newTime, newTime / exactTime);
    return 0;
}
