#include "fuzz_support.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/mman.h>
#include <unistd.h>

namespace vk2l::fuzz {

namespace fs = std::filesystem;

const fs::path& sandbox()
{
    // Never freed, so that it outlives every other static object for the exit handler.
    static const fs::path* folder = [] {
        const char* temporary = std::getenv("TMPDIR");
        std::string pattern = std::string(temporary != nullptr && *temporary != '\0' ? temporary : "/tmp") + "/vk2l-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror(pattern.c_str());
            std::abort();
        }
        auto* path = new fs::path(pattern);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(*folder, ignored);
        });
        return path;
    }();
    return *folder;
}

void writeFile(const fs::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        broken("the fuzz target can write its own files", file.string());
}

std::string readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        broken("the fuzz target can read its own files", file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

MemoryFile::MemoryFile() : fd_(::memfd_create("vk2l-fuzz-input", MFD_CLOEXEC))
{
    if (fd_ < 0)
        broken("the fuzz target can make a file in memory", std::strerror(errno));
    path_ = "/proc/self/fd/" + std::to_string(fd_);
}

void MemoryFile::fill(std::string_view bytes)
{
    // A longer input extends the file as it is written; only a shorter one needs a cut.
    if (::pwrite(fd_, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())
        || (bytes.size() < size_ && ::ftruncate(fd_, static_cast<off_t>(bytes.size())) != 0))
        broken("the fuzz target can fill its file in memory", std::strerror(errno));
    size_ = bytes.size();
}

std::vector<TreeItem> treeBelow(const fs::path& folder)
{
    std::vector<TreeItem> found;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        const fs::file_status status = it->symlink_status();
        const TreeItem::Kind kind = fs::is_symlink(status)     ? TreeItem::Link
                                  : fs::is_directory(status)   ? TreeItem::Folder
                                  : fs::is_regular_file(status) ? TreeItem::File
                                                                : TreeItem::Other;
        found.push_back({it->path().lexically_relative(folder).generic_string(), kind});
    }
    if (error)
        broken("the fuzz target can list its own folders", folder.string() + ": " + error.message());
    std::sort(found.begin(), found.end(), [](const TreeItem& a, const TreeItem& b) { return a.path < b.path; });
    return found;
}

void broken(const char* promise, const std::string& detail)
{
    std::fprintf(stderr, "\nBROKEN: %s\n  %s\n", promise, detail.c_str());
    std::abort();
}

unsigned char InputFields::byte()
{
    if (rest_.empty())
        return 0;
    const auto first = static_cast<unsigned char>(rest_.front());
    rest_.remove_prefix(1);
    return first;
}

std::string_view InputFields::line()
{
    const std::size_t end = rest_.find('\n');
    const std::string_view field = rest_.substr(0, end);
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    return field;
}

} // namespace vk2l::fuzz

// AddressSanitizer keeps freed memory out of use for a while to catch a use after free; by
// default 256 MB of it, sized for long-running programs. One input here allocates a few hundred
// kilobytes at most, so 16 MB still covers every free of an input and of many before it, while
// the memory handed out stays warm instead of being fresh pages, one page fault each.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }
