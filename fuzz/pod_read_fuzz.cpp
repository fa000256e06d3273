// Any bytes as a POD archive, read in memory: what the reader promises (as in the disk target, less
// the second open and the verifier), every entry's content read back through the archive stream,
// and every name checked for where it would land, without a file written per entry. Ten times as
// many inputs as the disk target in the same time, so a run of the same length goes much deeper
// into the reader (bench/fuzz-read-vs-extract measures both).

#include "fuzz_support.h"
#include "pod_properties.h"

#include <vector>

namespace {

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
