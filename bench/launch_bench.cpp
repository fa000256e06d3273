// The launch's half of bench/launch-vs-tools: makes a realistic game and mod folder, and runs
// the launch on it.
//
//   vk2l_bench_launch make FOLDER [ENTRIES [MODS [MIB]]]   the game, the language backup and its
//                                                          tree as a tar file, the ticked mods
//   vk2l_bench_launch run FOLDER                           rebuilds the game's archive as "Launch!"
//                                                          does (without starting the game)

#include "launch/backup_record.h"
#include "launch/game_files.h"
#include "launch/launch_sequence.h"
#include "launch/slot_contents.h"
#include "platform/fs/file_ops.h"
#include "platform/paths/launcher_path.h"
#include "pod/pod_builder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

void writeFile(const fs::path& file, std::size_t size, std::mt19937_64& random)
{
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    std::string block(size, '\0');
    for (char& c : block)
        c = static_cast<char>(random());
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
}

// The language backup: ENTRIES small files, about 2 MB in all. Mods: MODS folders sharing MIB
// between them, some files replacing the backup's, most of them new textures.
int make(const fs::path& root, std::size_t entries, std::size_t mods, std::uint64_t mebibytes)
{
    std::mt19937_64 random(42);
    const fs::path tree = root / "backup-tree";
    for (std::size_t i = 0; i < entries; ++i)
        writeFile(tree / ("lang" + std::to_string(i % 40)) / ("text" + std::to_string(i) + ".dlg"), 300 + random() % 800, random);
    fs::create_directories(root / "Launcher");
    fs::create_directories(root / "Game");
    vk2l::BuildPod(tree, root / "Launcher" / "language.backup");
    fs::current_path(root);
    if (std::system("tar cf backup-tree.tar -C backup-tree .") != 0)
        return 1;
    fs::remove_all(tree);
    std::ofstream(root / "Game" / "morva2.exe") << "MZ";
    // The game as Backup leaves it: the language archive under the sound archive's name, a
    // stand-in for the sound archive under language.pod, the backup's record.
    fs::copy_file(root / "Launcher" / "language.backup", root / "Game" / "W32ENSND.POD");
    std::ofstream(root / "Game" / "language.pod") << "the sound archive, as far as the launch cares";
    vk2l::writeBackupRecord(vk2l::backupRecordPath(root / "Launcher"),
                            {root / "Game", "EN", fs::file_size(root / "Launcher" / "language.backup"),
                             vk2l::fileDigest(root / "Launcher" / "language.backup"),
                             fs::file_size(root / "Game" / "language.pod"), vk2l::soundFingerprint(root / "Game" / "language.pod")});

    const std::uint64_t perMod = (mebibytes << 20) / mods;
    for (std::size_t m = 0; m < mods; ++m) {
        const fs::path mod = root / "Mods" / ("[VK2L]Mod" + std::to_string(m));
        for (int i = 0; i < 5; ++i) // a few replaced language files
            writeFile(mod / ("lang" + std::to_string(i)) / ("text" + std::to_string(i + 40 * m) + ".dlg"), 500, random);
        // Textures of 256 KiB to 4 MiB.
        for (std::uint64_t written = 0, n = 0; written < perMod; ++n) {
            const std::size_t size = std::min<std::uint64_t>((256u << 10) << (n % 5), perMod - written);
            writeFile(mod / "art" / ("set" + std::to_string(n % 7)) / ("tex" + std::to_string(m) + "_" + std::to_string(n) + ".tex"),
                      size, random);
            written += size;
        }
    }
    return 0;
}

int run(const fs::path& root)
{
    std::vector<vk2l::ModINFO> mods;
    for (const auto& entry : fs::directory_iterator(root / "Mods")) {
        vk2l::ModINFO& mod = mods.emplace_back();
        mod.Name = entry.path().filename().string();
        mod.Folder = entry.path();
        for (const auto& file : fs::recursive_directory_iterator(entry.path())) {
            if (!file.is_regular_file())
                continue;
            std::string relative = fs::relative(file.path(), entry.path()).generic_string();
            for (char& c : relative)
                c = c == '/' ? '\\' : c;
            mod.Files.emplace_back(relative);
        }
    }
    std::vector<const vk2l::ModINFO*> ticked;
    for (const vk2l::ModINFO& mod : mods)
        ticked.push_back(&mod);
    const vk2l::GameOutcome outcome =
        vk2l::RebuildGameArchive({root / "Game", "EN", root / "Launcher"}, ticked, vk2l::noProgress());
    if (!outcome.done())
        std::fprintf(stderr, "not rebuilt: %s\n", outcome.reason.c_str());
    return outcome.done() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::string(argv[1]) == "make")
        return make(fs::absolute(argv[2]), argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 3000,
                    argc > 4 ? std::strtoull(argv[4], nullptr, 10) : 20, argc > 5 ? std::strtoull(argv[5], nullptr, 10) : 1024);
    if (argc == 3 && std::string(argv[1]) == "run")
        return run(fs::absolute(argv[2]));
    std::fprintf(stderr, "usage: vk2l_bench_launch make FOLDER [ENTRIES [MODS [MIB]]] | run FOLDER\n");
    return 2;
}
