// Any bytes as a mod's POD archive, opened and unpacked to the disk as the catalogue scan and the
// launch do. Whatever the archive says, nothing may land outside the extraction folder and no
// link may appear in it; when the unpacking goes through, every entry that may be unpacked is a
// file there holding its content (the last of the entries that land on one file wins), and
// nothing else is there. An archive that is refused writes nothing.

#include "fuzz_support.h"
#include "platform/errors/launcher_error.h"
#include "platform/paths/native_path.h"
#include "pod/entry_name.h"
#include "pod_properties.h"

#include <map>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace vk2l;
using namespace vk2l::fuzz;

// The content each landing place should hold after a complete unpacking.
std::map<std::string, const pod_directory2*> lastEntryPerFile(const TPOD& pod)
{
    std::map<std::string, const pod_directory2*> files;
    for (const pod_directory2& entry : pod.entries) {
        if (isExtractableName(entry.name))
            files[landingKey(entry.name)] = &entry;
    }
    return files;
}

void checkUnpacked(const TPOD& pod, const fs::path& out, std::string_view bytes)
{
    std::size_t fileCount = 0;
    for (const TreeItem& item : treeBelow(out)) {
        FUZZ_REQUIRE(item.kind == TreeItem::File || item.kind == TreeItem::Folder, "only files and folders are unpacked: " + item.path);
        fileCount += item.kind == TreeItem::File;
    }
    const auto files = lastEntryPerFile(pod);
    FUZZ_REQUIRE(fileCount == files.size(), "one file per landing place: " + std::to_string(fileCount) + " files for "
                                                + std::to_string(files.size()));
    for (const auto& [key, entry] : files) {
        const fs::path file = resolveCase(below(out, entry->name));
        FUZZ_REQUIRE(readFile(file) == bytes.substr(entry->offset, entry->size),
                     "the file holds the last entry's content: " + entry->name.text());
    }
}

} // namespace

// libFuzzer names its corpus folders relative to the folder it started in; nothing may change it.
static const fs::path& startFolder()
{
    static const fs::path folder = fs::current_path();
    return folder;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const fs::path archive = sandbox() / "input.pod";
    const fs::path out = sandbox() / "out";
    writeFile(archive, bytes);

    TPOD pod;
    openChecked(pod, archive, bytes, Depth::Thoroughly);
    for (const pod_directory2& entry : pod.entries)
        checkLanding(entry.name);

    bool complete = true;
    try {
        pod.ExtractAllTo(out);
    } catch (const LauncherError&) {
        // A name that needs a folder where a file already landed (or the other way round) ends the
        // unpacking there; what it wrote must still be below the folder.
        complete = false;
    }
    pod.Close();

    for (const TreeItem& item : treeBelow(sandbox()))
        FUZZ_REQUIRE(item.path == "input.pod" || item.path == "out" || item.path.starts_with("out/"),
                     "nothing lands outside the extraction folder: " + item.path);
    FUZZ_REQUIRE(fs::equivalent(fs::current_path(), startFolder()), "the unpacking leaves the current folder as it was");
    if (pod.count == 0)
        FUZZ_REQUIRE(treeBelow(out).empty(), "an archive refused or without entries writes nothing");
    else if (complete)
        checkUnpacked(pod, out, bytes);

    fs::remove_all(out);
    return 0;
}
