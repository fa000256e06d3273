#pragma once

// What every fuzz target needs: a folder of its own for the files it makes, a way to stop on a
// broken promise so that libFuzzer keeps the input, and a way to cut one input into fields.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vk2l::fuzz {

// A folder of this process below $TMPDIR (default /tmp), made at the first call and removed when
// the process exits normally. fuzz/run-all points TMPDIR at a memory file system, so that the
// targets that save files (each save is flushed to the disk) are not held up by the disk.
const std::filesystem::path& sandbox();

// Replaces the file with exactly these bytes.
void writeFile(const std::filesystem::path& file, std::string_view bytes);
std::string readFile(const std::filesystem::path& file);

// A file that lives in memory alone, named by a path that the launcher's file functions open like
// any other: refilled for each input with two system calls, where a file in a folder costs an
// open, a write and a close.
class MemoryFile {
public:
    MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    const std::filesystem::path& path() const { return path_; }
    void fill(std::string_view bytes);

private:
    int fd_;
    std::filesystem::path path_;
    std::size_t size_ = 0;
};

// One thing found below a folder: its path from there, joined by "/", and what it is.
struct TreeItem {
    enum Kind { File, Folder, Link, Other };
    std::string path;
    Kind kind;
};

// Everything below the folder, without following links, sorted by path.
std::vector<TreeItem> treeBelow(const std::filesystem::path& folder);

// Prints what broke and aborts: libFuzzer reports a crash and keeps the input that did it.
[[noreturn]] void broken(const char* promise, const std::string& detail);

// The input as a sequence of fields: a byte, a line, the rest. Past the end every field is empty.
class InputFields {
public:
    InputFields(const std::uint8_t* data, std::size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}

    unsigned char byte();
    // Up to the next line feed, which is dropped; the rest of the input when there is none.
    std::string_view line();
    std::string_view rest() const { return rest_; }

private:
    std::string_view rest_;
};

} // namespace vk2l::fuzz

// Checks a promise of the code under test; the detail (a string expression) is built only when
// the promise is broken.
#define FUZZ_REQUIRE(promise, detail)                                                                                  \
    do {                                                                                                               \
        if (!(promise))                                                                                                \
            ::vk2l::fuzz::broken(#promise, (detail));                                                                  \
    } while (false)
