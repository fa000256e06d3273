#include "platform/fs/file_stream.h"
#include "pod/pod_writer.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vk2l {
namespace {

using test::TempFolder;

using Contents = std::vector<std::pair<std::string, std::string>>; // name, bytes

// Each entry comes from a file "<target>-<name>".
void addFrom(PodWriter& writer, const TempFolder& folder, const std::string& sources, const Contents& entries)
{
    for (const auto& [name, bytes] : entries) {
        FileStream source = FileStream::openRead(folder.write(sources + "-" + name, bytes));
        writer.add(LauncherPath(name), source, bytes.size());
    }
}

void writeArchive(const TempFolder& folder, const std::string& target, const Contents& entries)
{
    PodWriter writer(folder / target, static_cast<std::uint32_t>(entries.size()));
    addFrom(writer, folder, target, entries);
    writer.finish();
}

// A relaunch takes the first entries from the archive it wrote last time and, when that archive
// turns out to have changed under it, writes them again from the mods' files: the archive must
// then be what a rebuild from those files alone gives, with nothing of the first attempt left.
TEST(PodWriter, EntriesWrittenAgainAfterARestartLeaveNothingOfTheFirstAttempt)
{
    TempFolder folder;
    const Contents shorter = {{"a.txt", "small"}, {"b.txt", "tiny"}};
    writeArchive(folder, "expected.pod", shorter);
    writeArchive(folder, "last.pod", {{"a.txt", std::string(5000, 'A')}, {"b.txt", std::string(7000, 'B')}});

    FileStream last = FileStream::openRead(folder / "last.pod");
    PodWriter writer(folder / "rebuilt.pod", 2);
    writer.addAsIn(last, {{LauncherPath("a.txt"), 5000}, {LauncherPath("b.txt"), 7000}});
    writer.restart();
    addFrom(writer, folder, "rebuilt.pod", shorter);
    writer.finish();

    EXPECT_EQ(folder.read("rebuilt.pod"), folder.read("expected.pod"));
    for (const std::string& name : test::treeOf(folder.path()))
        EXPECT_FALSE(name.starts_with(".rebuilt.pod")) << "the first attempt's temporary file stayed: " << name;
}

} // namespace
} // namespace vk2l
