#include "launch/game_archive.h"

#include "platform/text/ascii_case.h"
#include "platform/text/folded_hash.h"
#include "platform/fs/folder_listing.h"
#include "platform/errors/launcher_error.h"
#include "platform/paths/native_path.h"
#include "pod/entry_name.h"
#include "pod/pod_format.h"
#include "pod/pod_writer.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <unordered_map>

namespace vk2l {

namespace fs = std::filesystem;

namespace {

// The tree the unpacked backup with the mods copied over it would be, kept in memory: names and
// where each file's contents are, never the contents themselves.
struct Node {
    std::string name;
    bool isFolder = false;
    const pod_directory2* entry = nullptr; // contents from the backup...
    fs::path source;                       // ... or from a mod's file
    std::vector<std::unique_ptr<Node>> children;
    std::unordered_map<std::string, Node*, FoldedHash, FoldedEqual> byFoldedName; // by any spelling of the name

    Node* child(std::string_view childName) const
    {
        const auto found = byFoldedName.find(childName);
        return found == byFoldedName.end() ? nullptr : found->second;
    }

    Node* add(std::string_view childName, bool folder)
    {
        auto& made = children.emplace_back(std::make_unique<Node>());
        made->name = std::string(childName);
        made->isFolder = folder;
        byFoldedName.emplace(made->name, made.get());
        return made.get();
    }
};

[[noreturn]] void cannotLay(const LauncherPath& path, const std::string& reason)
{
    throw LauncherError("Cannot add \"" + path.text() + "\" to the game's archive. " + reason);
}

// The file node for path, with its folders made on the way; names already there keep their
// spelling.
Node& place(Node& root, const LauncherPath& path)
{
    const std::vector<std::string_view> parts = path.components();
    Node* folder = &root;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!isLauncherName(parts[i]))
            cannotLay(path, "The name holds a character that the game's paths cannot hold (\\, /, :, or a line break)");
        Node* existing = folder->child(parts[i]);
        const bool last = i + 1 == parts.size();
        if (existing == nullptr)
            existing = folder->add(parts[i], !last);
        else if (existing->isFolder == last)
            cannotLay(path, last ? "A folder of that name is there" : "A file of that name is in the way");
        folder = existing;
    }
    return *folder;
}

struct Emitted {
    LauncherPath name;
    const Node* node;
};

// The builder's order: folder by folder, breadth first, each folder's files and sub-folders in
// case-insensitive name order.
std::vector<Emitted> builderOrder(const Node& root)
{
    const auto byName = [](const Node* a, const Node* b) { return lessIgnoringCase(a->name, b->name); };
    std::vector<Emitted> entries;
    std::deque<std::pair<const Node*, LauncherPath>> folders{{&root, LauncherPath()}};
    while (!folders.empty()) {
        const auto [folder, relative] = folders.front();
        folders.pop_front();
        std::vector<const Node*> children;
        for (const auto& child : folder->children)
            children.push_back(child.get());
        std::sort(children.begin(), children.end(), byName);
        for (const Node* child : children) {
            if (!child->isFolder)
                entries.push_back({relative / child->name, child});
            else if (!hiddenByName(child->name))
                folders.emplace_back(child, relative / child->name);
        }
    }
    return entries;
}

// For the byte count shown while the archive is written; a file that cannot be looked at now
// fails when it is opened, with its reason.
std::uint64_t sizeIfKnown(const fs::path& file)
{
    std::error_code unknown;
    const std::uintmax_t size = fs::file_size(file, unknown);
    return unknown ? 0 : static_cast<std::uint64_t>(size);
}

// The first entries, from the archive that holds them already at the same offsets; how many were
// taken. Anything that goes wrong there leaves the writer as it was at the start, to write them
// from their sources.
std::size_t takeSameStart(PodWriter& writer, const SameStart& same, const std::vector<Emitted>& entries,
                          Progress& progress, std::uint64_t totalBytes)
{
    if (same.archive == nullptr || same.sizes.empty() || same.sizes.size() > entries.size())
        return 0;
    std::vector<PodWriter::Entry> shared;
    std::uint64_t bytes = 0;
    for (std::size_t n = 0; n < same.sizes.size(); ++n) {
        shared.push_back({entries[n].name, same.sizes[n]});
        bytes += same.sizes[n];
    }
    bool read = false;
    try {
        // Where the file system cannot share them, they are copied: that copy can be stopped as
        // any other.
        writer.addAsIn(*same.archive, shared, [&](std::uint64_t copied) { progress.bytes(copied, totalBytes); });
        read = true;
    } catch (const LauncherError&) {
        // Only the sharing is lost.
    }
    const bool unchanged = !same.stillTheSame || same.stillTheSame();
    if (!read || !unchanged) {
        writer.restart();
        return 0;
    }
    progress.advance(shared.size());
    progress.bytes(bytes, totalBytes);
    return shared.size();
}

// The bytes each mod's files hold, whether or not a later mod replaces some of them: what the
// player would untick to make room.
std::vector<ModBytes> largestMods(const std::vector<const ModINFO*>& mods)
{
    std::vector<ModBytes> sizes;
    for (const ModINFO* mod : mods) {
        ModBytes& sized = sizes.emplace_back(ModBytes{mod->Name, 0});
        for (const LauncherPath& file : mod->Files)
            sized.bytes += sizeIfKnown(below(mod->Folder, file));
    }
    std::stable_sort(sizes.begin(), sizes.end(), [](const ModBytes& a, const ModBytes& b) { return a.bytes > b.bytes; });
    if (sizes.size() > 3)
        sizes.resize(3);
    return sizes;
}

} // namespace

ArchiveTooLarge::ArchiveTooLarge(std::uint64_t size, std::vector<ModBytes> largestOnes)
    : LauncherError("The game's archive would be " + std::to_string(size) + " bytes, past the format's limit"),
      bytes(size), largest(std::move(largestOnes))
{
}

void BuildGameArchive(TPOD& backup, const std::vector<const ModINFO*>& mods, const fs::path& target, Progress& progress,
                      const std::function<void()>& lastCheck, const std::function<void()>& beforeWriting,
                      const StartFrom& startFrom)
{
    Node root;
    root.isFolder = true;
    progress.stage("Reading the language backup", backup.entries.size());
    std::uint64_t done = 0;
    for (const pod_directory2& entry : backup.entries) {
        if (isExtractableName(entry.name)) {
            Node& file = place(root, entry.name);
            file.entry = &entry;
            file.source.clear();
        }
        progress.advance(++done);
    }

    std::uint64_t modFiles = 0;
    for (const ModINFO* mod : mods)
        modFiles += mod->Files.size();
    progress.stage("Laying the mods' files over it", modFiles);
    done = 0;
    for (const ModINFO* mod : mods) {
        for (const LauncherPath& file : mod->Files) {
            Node& node = place(root, file);
            node.entry = nullptr;
            node.source = below(mod->Folder, file);
            progress.advance(++done);
        }
    }

    const std::vector<Emitted> entries = builderOrder(root);
    std::uint64_t totalBytes = 0;
    for (const Emitted& emitted : entries)
        totalBytes += emitted.node->entry != nullptr ? emitted.node->entry->size : sizeIfKnown(emitted.node->source);
    std::uint64_t archiveBytes = pod::headerSize + totalBytes + entries.size() * pod::recordSize;
    for (const Emitted& emitted : entries)
        archiveBytes += emitted.name.text().size() + 1;
    if (archiveBytes >= pod::sizeLimit)
        throw ArchiveTooLarge(archiveBytes, largestMods(mods));
    if (beforeWriting)
        beforeWriting();
    SameStart same;
    if (startFrom) {
        std::vector<ArchiveEntry> planned;
        planned.reserve(entries.size());
        for (const Emitted& emitted : entries)
            planned.push_back({emitted.name, emitted.node->entry, emitted.node->source});
        same = startFrom(planned);
    }
    progress.stage("Writing the game's archive", entries.size());
    progress.bytes(0, totalBytes);
    PodWriter writer(target, static_cast<std::uint32_t>(entries.size()));
    done = takeSameStart(writer, same, entries, progress, totalBytes);
    std::uint64_t bytesBefore = 0;
    for (std::size_t n = 0; n < done; ++n)
        bytesBefore += same.sizes[n];
    for (std::size_t n = done; n < entries.size(); ++n) {
        const Emitted& emitted = entries[n];
        const auto copied = [&](std::uint64_t bytes) { progress.bytes(bytesBefore + bytes, totalBytes); };
        std::uint64_t size = 0;
        if (emitted.node->entry != nullptr) {
            backup.stream->seek(emitted.node->entry->offset);
            size = emitted.node->entry->size;
            writer.add(emitted.name, *backup.stream, size, copied);
        } else {
            FileStream in = FileStream::openReadResolved(emitted.node->source);
            size = in.size();
            writer.add(emitted.name, in, size, copied);
        }
        bytesBefore += size;
        progress.advance(++done);
        progress.bytes(bytesBefore, totalBytes);
    }
    // The last step at which a stop leaves the old archive: once renamed, the new one stands.
    writer.finish([&] {
        progress.checkpoint();
        if (lastCheck)
            lastCheck();
    });
}

} // namespace vk2l
