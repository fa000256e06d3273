// Makes a synthetic game-data tree: many small files and a few of several MiB, as texture and
// sound folders hold them, spread over two levels of folders. Contents are pseudo-random so that
// no file system or tool can take a shortcut on them. The same arguments give the same tree.
//
//   vk2l_bench_tree FOLDER FILE_COUNT TOTAL_MIB

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: vk2l_bench_tree FOLDER FILE_COUNT TOTAL_MIB\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const std::size_t count = std::strtoull(argv[2], nullptr, 10);
    const std::uint64_t total = std::strtoull(argv[3], nullptr, 10) << 20;

    // One file in a hundred is large (2 to 6 MiB); the rest are 512 bytes to 64 KiB, spread
    // evenly over the logarithm of the size, like mip-mapped textures and short sounds.
    std::mt19937_64 random(1234);
    std::vector<std::uint64_t> sizes(count);
    std::uint64_t smallSum = 0;
    std::uint64_t largeSum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (i % 100 == 99) {
            sizes[i] = (2u << 20) + random() % (4u << 20);
            largeSum += sizes[i];
        } else {
            sizes[i] = static_cast<std::uint64_t>(512.0 * std::pow(128.0, std::uniform_real_distribution<>(0, 1)(random)));
            smallSum += sizes[i];
        }
    }
    // Scale the large files so that the whole tree has the size asked for; when the small ones
    // alone are more than that, scale every file alike.
    if (total > smallSum && largeSum > 0) {
        const double scale = double(total - smallSum) / double(largeSum);
        for (std::size_t i = 99; i < count; i += 100)
            sizes[i] = static_cast<std::uint64_t>(double(sizes[i]) * scale);
    } else if (smallSum + largeSum > 0) {
        const double scale = double(total) / double(smallSum + largeSum);
        for (std::uint64_t& size : sizes)
            size = static_cast<std::uint64_t>(double(size) * scale);
    }

    std::vector<std::uint64_t> block(1 << 17);
    std::uint64_t written = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::filesystem::path folder = root / (i % 2 ? "textures" : "sounds") / ("set" + std::to_string(i % 97))
                                           / ("group" + std::to_string(i % 7));
        std::filesystem::create_directories(folder);
        std::ofstream out(folder / ("file" + std::to_string(i) + (i % 2 ? ".tex" : ".wav")), std::ios::binary);
        std::uint64_t left = sizes[i];
        while (left > 0) {
            for (std::uint64_t& word : block)
                word = random();
            const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(left, block.size() * 8));
            out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(piece));
            left -= piece;
        }
        if (!out) {
            std::fprintf(stderr, "cannot write below %s\n", folder.c_str());
            return 1;
        }
        written += sizes[i];
    }
    std::printf("%zu files, %.1f MiB\n", count, double(written) / (1 << 20));
    return 0;
}
