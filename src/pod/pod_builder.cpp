/*
 * Packs a folder tree in two phases: the walk first collects every file name, then each file is
 * opened and handed to the PodWriter in the same order. The phases cannot be merged, because the
 * writer is given the number of entries when it is constructed.
 */
#include "pod/pod_builder.h"

#include "platform/fs/folder_walk.h"
#include "platform/paths/native_path.h"
#include "pod/pod_writer.h"

#include <optional>
#include <vector>

namespace vk2l {

void BuildPod(const std::filesystem::path& sourceFolder, const std::filesystem::path& targetFile, Progress& progress)
{
    const std::filesystem::path base = resolveCase(sourceFolder);

    progress.stage("Looking for files in " + pathText(base), 0);
    FolderWalk walk("pack", WalkFaults::Raise, progress);
    std::vector<WalkedFolder> folders = walk.folders(base);
    struct Source {
        // Points into the folders vector, which must not grow or be reordered while files is in
        // use.
        const WalkedFolder* folder;
        std::string name;
    };
    std::vector<Source> files;
    for (WalkedFolder& folder : folders) {
        for (std::string& name : walk.files(folder))
            files.push_back({&folder, std::move(name)});
    }

    progress.stage("Writing " + pathText(targetFile), files.size());
    PodWriter writer(targetFile, static_cast<std::uint32_t>(files.size()));
    std::uint64_t packed = 0;
    std::optional<OpenFolder> folder;
    const WalkedFolder* opened = nullptr;
    for (const Source& file : files) {
        // Files of one folder stand next to each other in the list, so comparing with the last
        // pointer is enough to open each folder once.
        if (file.folder != opened) {
            folder.emplace(file.folder->path);
            opened = file.folder;
        }
        // The names are spelled as the walk found them: no matching of letter case needed.
        FileStream in = folder->openRead(file.name);
        writer.add(file.folder->relative / file.name, in, in.size());
        progress.advance(++packed);
    }
    // Reached only when every add has succeeded; an exception leaves the function before it.
    writer.finish();
}

} // namespace vk2l
