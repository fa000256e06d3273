// Feeds arbitrary bytes to TPOD.Open as an archive file. Whatever it accepts must keep the
// reader's promises (every entry within the file, names free of end marks), must verify
// without a crash, and must unpack without anything landing outside the extraction folder.

#include "platform/fs/remove_tree.h"
#include "platform/errors/launcher_error.h"
#include "pod/pod_verifier.h"
#include "pod/tpod.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// A temporary folder of this process, removed when the fuzzer exits. The path is never freed,
// so that it outlives every other static object for the exit handler.
const std::string& sandbox()
{
    static const std::string* folder = [] {
        const char* temporary = std::getenv("TMPDIR");
        auto* path = new std::string(std::string(temporary != nullptr ? temporary : "/tmp") + "/vk2l-fuzz-XXXXXX");
        if (::mkdtemp(path->data()) == nullptr)
            std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(*folder, ignored);
        });
        return path;
    }();
    return *folder;
}

// The sandbox must hold the archive and the extraction folder, nothing else.
void checkNothingEscaped()
{
    DIR* dir = ::opendir(sandbox().c_str());
    if (dir == nullptr)
        std::abort();
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != ".." && name != "input.pod" && name != "out") {
            std::fprintf(stderr, "an entry escaped the extraction folder: %s\n", name.c_str());
            std::abort();
        }
    }
    ::closedir(dir);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string archive = sandbox() + "/input.pod";
    if (std::FILE* file = std::fopen(archive.c_str(), "wb")) {
        if (size > 0)
            std::fwrite(data, 1, size, file);
        std::fclose(file);
    } else {
        std::abort();
    }

    vk2l::TPOD pod;
    if (!pod.Open(archive)) {
        if (pod.stream || pod.count != 0 || !pod.entries.empty())
            std::abort();
        return 0;
    }
    if (pod.count != pod.entries.size())
        std::abort();
    for (const vk2l::pod_directory2& entry : pod.entries) {
        if (std::uint64_t{entry.offset} + entry.size > size)
            std::abort();
        if (entry.name.find('\0') != std::string::npos || entry.name.find('\r') != std::string::npos)
            std::abort();
    }
    vk2l::VerifyPod(archive);

    try {
        pod.ExtractAllTo(sandbox() + "/out");
    } catch (const vk2l::LauncherError&) {
        // An entry that cannot be written (a file where a folder is needed) ends the extraction.
    }
    pod.Close();
    checkNothingEscaped();
    if (::chdir(sandbox().c_str()) != 0)
        std::abort();
    vk2l::RemoveTree(sandbox() + "/out");
    return 0;
}
