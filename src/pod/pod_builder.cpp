#include "pod/pod_builder.h"

#include "platform/atomic_file.h"
#include "platform/file_ops.h"
#include "platform/file_search.h"
#include "platform/launcher_error.h"
#include "platform/native_path.h"
#include "pod/pod_format.h"

#include <cstring>
#include <vector>

namespace vk2l {

namespace {


// Breadth first: every folder's sub-folders are appended to the list that is being walked.
// The search's mask leaves hidden and system folders out, and with them all below them.
std::vector<std::string> walkFolders(const std::string& base, Progress& progress)
{
    std::vector<std::string> folders{base};
    std::uint64_t seen = 0;
    for (std::size_t i = 0; i < folders.size(); ++i) {
        for (FileSearch search(folders[i] + "\\*.*", faDirectory); search.found(); search.next()) {
            progress.advance(++seen);
            const SearchRec& rec = search.rec();
            if ((rec.Attr & faDirectory) != 0 && rec.Name != "." && rec.Name != "..") {
                std::string folder = folders[i] + "\\" + rec.Name;
                folders.push_back(std::move(folder));
            }
        }
    }
    return folders;
}

// Each file's name relative to the base folder; those directly in it start with a backslash.
std::vector<std::string> walkFiles(const std::string& base, const std::vector<std::string>& folders, Progress& progress)
{
    std::vector<std::string> files;
    std::uint64_t seen = 0;
    for (const std::string& folder : folders) {
        const std::string relative = folder.size() > base.size() ? folder.substr(base.size() + 1) : std::string();
        for (FileSearch search(folder + "\\*.*", faAnyFile); search.found(); search.next()) {
            progress.advance(++seen);
            const SearchRec& rec = search.rec();
            if ((rec.Attr & (faDirectory | faVolumeID)) == 0)
                files.push_back(relative + "\\" + rec.Name);
        }
    }
    return files;
}

std::vector<unsigned char> headerFor(std::uint32_t fileCount)
{
    std::vector<unsigned char> header(pod::headerSize, 0);
    std::memcpy(header.data() + pod::identAt, pod::ident.data(), pod::ident.size());
    pod::writeWord(header.data() + pod::identCheckAt, pod::identCheckWord);
    std::memcpy(header.data() + pod::commentAt, pod::creatorText.data(), pod::creatorText.size());
    pod::writeWord(header.data() + pod::countAt, fileCount);
    pod::writeWord(header.data() + pod::word92At, pod::word92);
    pod::writeWord(header.data() + pod::word96At, pod::word96);
    pod::writeWord(header.data() + pod::word100At, pod::word100);
    pod::writeWord(header.data() + pod::directoryOffsetAt, pod::directoryOffsetPlaceholder);
    pod::writeWord(header.data() + pod::word268At, pod::word268);
    pod::writeWord(header.data() + pod::nameTableSizeAt, pod::nameTableSizePlaceholder);
    pod::writeWord(header.data() + pod::word276At, pod::word276);
    pod::writeWord(header.data() + pod::word280At, pod::word280);
    pod::writeWord(header.data() + pod::word284At, pod::word284);
    return header;
}

std::vector<unsigned char> directoryOf(const std::vector<pod_directory2>& entries, std::uint32_t nameTable)
{
    std::vector<unsigned char> directory(entries.size() * pod::recordSize, 0);
    unsigned char* record = directory.data();
    for (const pod_directory2& entry : entries) {
        pod::writeWord(record, entry.name_offset - nameTable);
        pod::writeWord(record + 4, entry.size);
        pod::writeWord(record + 8, entry.offset);
        record += pod::recordSize;
    }
    return directory;
}

void writeWordAt(FileStream& out, std::uint64_t position, std::uint32_t value)
{
    unsigned char bytes[4];
    pod::writeWord(bytes, value);
    out.seek(position);
    out.write(bytes, sizeof bytes);
}

// The game cannot reach anything at or past 2 GiB; an archive that big would be read wrong.
void checkSizeLimit(std::uint64_t end, const std::string& target)
{
    if (end >= pod::sizeLimit)
        throwFileError("Cannot write file", target, std::make_error_code(std::errc::file_too_large));
}

} // namespace

void BuildPod(const std::string& sourceFolder, const std::string& targetFile, Progress& progress)
{
    setCurrentDir(sourceFolder).orThrow();
    // Every path from here on is formed from the folder the system reports, so the walks no
    // longer depend on the current folder (the pump may let other code change it).
    const std::string base = getCurrentDir();
    if (base.empty())
        throwFileError("Cannot enter folder", sourceFolder, lastSystemError());

    const std::vector<std::string> folders = walkFolders(base, progress);
    const std::vector<std::string> files = walkFiles(base, folders, progress);

    AtomicFileWriter writer(targetFile);
    FileStream& out = writer.stream();
    const std::vector<unsigned char> header = headerFor(static_cast<std::uint32_t>(files.size()));
    out.write(header.data(), header.size());

    std::vector<pod_directory2> entries(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string& relative = files[i];
        const std::string source = base + (relative.starts_with('\\') ? relative : "\\" + relative);
        // The names are spelled as the walk found them: no matching of letter case needed.
        FileStream in = FileStream::openReadResolved(nativePath(source));
        const std::uint64_t size = in.size();
        checkSizeLimit(out.position() + size, writer.targetPath());
        pod_directory2& entry = entries[i];
        entry.offset = static_cast<std::uint32_t>(out.position());
        entry.size = static_cast<std::uint32_t>(size);
        entry.name_offset = pod::nameOffsetPlaceholder;
        entry.name = relative.starts_with('\\') ? relative.substr(1) : relative;
        out.copyFrom(in, size);
    }

    // The directory goes in twice: first to reserve its place, then with the name offsets
    // that are known only once the name table is written.
    const std::uint64_t directory = out.position();
    std::vector<unsigned char> records = directoryOf(entries, 0);
    out.write(records.data(), records.size());

    const std::uint64_t nameTable = out.position();
    std::string names;
    for (pod_directory2& entry : entries) {
        entry.name_offset = static_cast<std::uint32_t>(nameTable + names.size());
        names += entry.name;
        names += pod::nameEnd;
    }
    out.write(names.data(), names.size());
    const std::uint64_t end = out.position();
    checkSizeLimit(end, writer.targetPath());

    writeWordAt(out, pod::directoryOffsetAt, static_cast<std::uint32_t>(directory));
    writeWordAt(out, pod::nameTableSizeAt, static_cast<std::uint32_t>(end - nameTable));
    records = directoryOf(entries, static_cast<std::uint32_t>(nameTable));
    out.seek(directory);
    out.write(records.data(), records.size());
    writer.commit();
}

} // namespace vk2l
