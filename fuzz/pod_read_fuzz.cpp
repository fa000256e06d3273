// Any bytes as a POD archive, read in memory: the reader's promises of the disk target, every
// entry's content read back through the archive stream, and every name checked for where it would
// land, without writing a file per entry. It covers the reader as the disk target does, many
// times faster, so a run of the same length goes much deeper.

#include "fuzz_support.h"
#include "pod_properties.h"

#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace vk2l;
using namespace vk2l::fuzz;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    static MemoryFile archive;
    archive.fill(bytes);

    TPOD pod;
    openChecked(pod, archive.path(), bytes, Depth::ReaderOnly);
    std::vector<char> content;
    for (const pod_directory2& entry : pod.entries) {
        checkLanding(entry.name);
        content.resize(entry.size);
        pod.stream->seek(entry.offset);
        pod.stream->readExact(content.data(), content.size());
        FUZZ_REQUIRE(std::string_view(content.data(), content.size()) == bytes.substr(entry.offset, entry.size),
                     "the stream reads an entry's content from its offset: " + entry.name.text());
    }
    pod.Close();
    return 0;
}
