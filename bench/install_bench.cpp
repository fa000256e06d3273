// The launcher's half of bench/install-vs-unzip: makes the downloaded archives of a large mod, and
// installs one of them as the launcher does.
//
//   vk2l_bench_install make FOLDER [FILES [MIB]]   FOLDER/stored.zip, deflated.zip and mod.tar.xz:
//                                                  the same FILES files (default 2000) of MIB MiB
//                                                  in all (default 1024) below one wrapper folder
//   vk2l_bench_install run ARCHIVE MODDIR          installs ARCHIVE as the mod "Bench" below MODDIR

#include "mods/mod_install.h"

#include <archive.h>
#include <archive_entry.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Writer = std::unique_ptr<archive, int (*)(archive*)>;

Writer openWriter(const fs::path& file, bool zip, const char* options)
{
    Writer writer(archive_write_new(), archive_write_free);
    if (zip) {
        archive_write_set_format_zip(writer.get());
    } else {
        archive_write_set_format_pax_restricted(writer.get());
        archive_write_add_filter_xz(writer.get());
    }
    if (archive_write_set_options(writer.get(), options) < ARCHIVE_WARN
        || archive_write_open_filename(writer.get(), file.c_str()) != ARCHIVE_OK) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), archive_error_string(writer.get()));
        std::exit(1);
    }
    return writer;
}

void add(archive* writer, const std::string& name, const std::string& contents)
{
    const std::unique_ptr<archive_entry, void (*)(archive_entry*)> entry(archive_entry_new(), archive_entry_free);
    archive_entry_set_pathname(entry.get(), name.c_str());
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_perm(entry.get(), 0644);
    archive_entry_set_size(entry.get(), static_cast<la_int64_t>(contents.size()));
    if (archive_write_header(writer, entry.get()) < ARCHIVE_WARN
        || archive_write_data(writer, contents.data(), contents.size()) != static_cast<la_ssize_t>(contents.size())) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), archive_error_string(writer));
        std::exit(1);
    }
}

// Texture-like data: random, but of sixteen byte values, so that it compresses to about half as
// real game data does, and no tool can take a shortcut on it.
std::string contents(std::size_t size, std::mt19937_64& random)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; i += 16) {
        std::uint64_t bits = random();
        for (std::size_t j = i; j < std::min(size, i + 16); ++j, bits >>= 4)
            bytes[j] = static_cast<char>('@' + (bits & 15));
    }
    return bytes;
}

int make(const fs::path& folder, std::size_t count, std::uint64_t mebibytes)
{
    fs::create_directories(folder);
    const Writer stored = openWriter(folder / "stored.zip", true, "zip:compression=store");
    const Writer deflated = openWriter(folder / "deflated.zip", true, "");
    const Writer xz = openWriter(folder / "mod.tar.xz", false, "xz:compression-level=1");
    // One file in twenty is large, the rest share a tenth of the data, as textures and sounds.
    std::mt19937_64 random(7);
    const std::uint64_t total = mebibytes << 20;
    const std::size_t large = std::max<std::size_t>(1, count / 20);
    const std::uint64_t smallSize = total / 10 / (count - large);
    const std::uint64_t largeSize = (total - smallSize * (count - large)) / large;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string name = "Bench/art/set" + std::to_string(i % 20) + "/tex" + std::to_string(i) + ".tex";
        const std::string data = contents(i % 20 == 19 ? largeSize : smallSize, random);
        add(stored.get(), name, data);
        add(deflated.get(), name, data);
        add(xz.get(), name, data);
    }
    for (archive* writer : {stored.get(), deflated.get(), xz.get()}) {
        if (archive_write_close(writer) != ARCHIVE_OK) {
            std::fprintf(stderr, "%s\n", archive_error_string(writer));
            return 1;
        }
    }
    return 0;
}

int run(const fs::path& archive, const fs::path& modDir)
{
    const vk2l::InstallOutcome outcome = vk2l::installModArchive({archive, modDir, "Bench", false, std::vector<std::string>{"art"}});
    if (outcome.status != vk2l::InstallStatus::Installed) {
        std::fprintf(stderr, "not installed (%d): %s %s\n", static_cast<int>(outcome.status), outcome.entry.c_str(),
                     outcome.reason.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string verb = argc > 1 ? argv[1] : "";
    if (verb == "make" && argc >= 3 && argc <= 5)
        return make(argv[2], argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 2000,
                    argc > 4 ? std::strtoull(argv[4], nullptr, 10) : 1024);
    if (verb == "run" && argc == 4)
        return run(argv[2], argv[3]);
    std::fprintf(stderr, "usage: vk2l_bench_install make FOLDER [FILES [MIB]] | run ARCHIVE MODDIR\n");
    return 2;
}
