/*
 * Builds an archive front to back and then seeks back to fill in the values that were unknown on
 * the way. The header goes out first with the promised entry count and two placeholder words. Each
 * added entry takes its offset from the end of the contents so far and is recorded in entries_,
 * from which finish makes the directory. addAsIn therefore has to come before any add, and finish
 * last. restart returns the writer to the state it had after construction.
 */
#include "pod/pod_writer.h"

#include "platform/errors/launcher_error.h"

#include <cstring>
#include <stdexcept>

namespace vk2l {

namespace {

// The buffer starts as zeros, so every byte not set here stays zero, including any rest of the
// comment field after creatorText. finish overwrites the two placeholders in place.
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

// Name offsets in entries_ count from the start of the file, those in the records from the start
// of the name table. With the table at 1000, a name at 1006 is stored as 6.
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

// Leaves the stream just behind the patched word, so the caller must seek before it writes
// anything else.
void writeWordAt(FileStream& out, std::uint64_t position, std::uint32_t value)
{
    unsigned char bytes[4];
    pod::writeWord(bytes, value);
    out.seek(position);
    out.write(bytes, sizeof bytes);
}

// The game cannot reach anything at or past 2 GiB; an archive that big would be read wrong.
void checkSizeLimit(std::uint64_t end, const std::filesystem::path& target)
{
    // The limit itself is already refused: an archive must end at least one byte below it.
    if (end >= pod::sizeLimit)
        throwFileError("Cannot write file", target, std::make_error_code(std::errc::file_too_large));
}

} // namespace

PodWriter::PodWriter(const std::filesystem::path& target, std::uint32_t entryCount)
    : expected_(entryCount)
{
    writer_.emplace(target);
    start();
}

// Shared by the constructor and restart, hence the clear. Afterwards the stream stands right
// behind the header, where the first entry's contents belong.
void PodWriter::start()
{
    entries_.clear();
    entries_.reserve(expected_);
    const std::vector<unsigned char> header = headerFor(expected_);
    writer_->stream().write(header.data(), header.size());
}

void PodWriter::add(const LauncherPath& name, FileStream& source, std::uint64_t size, const FileStream::CopyReport& copied)
{
    FileStream& out = writer_->stream();
    // Checked before the entry is recorded or a byte is copied; it also keeps the narrowing of
    // position and size to 32 bits below from losing anything.
    checkSizeLimit(out.position() + size, targetPath());
    pod_directory2& entry = entries_.emplace_back();
    entry.offset = static_cast<std::uint32_t>(out.position());
    entry.size = static_cast<std::uint32_t>(size);
    entry.name_offset = pod::nameOffsetPlaceholder;
    entry.name = name;
    out.copyFrom(source, size, copied);
}

std::uint64_t PodWriter::addAsIn(FileStream& archive, const std::vector<Entry>& entries, const FileStream::CopyReport& copied)
{
    // Shared bytes must lie at the same offset in both archives, which holds only while nothing
    // but the header has been written.
    if (!entries_.empty())
        throw std::logic_error("PodWriter: the entries of another archive must come first");
    FileStream& out = writer_->stream();
    const std::uint64_t begin = out.position();
    // Runs ahead of the stream, which does not move in the loop. From 288, sizes 100 and 50 give
    // offsets 288 and 388 and leave end at 438.
    std::uint64_t end = begin;
    for (const Entry& shared : entries) {
        checkSizeLimit(end + shared.size, targetPath());
        pod_directory2& entry = entries_.emplace_back();
        entry.offset = static_cast<std::uint32_t>(end);
        entry.size = shared.size;
        entry.name_offset = pod::nameOffsetPlaceholder;
        entry.name = shared.name;
        end += shared.size;
    }
    // The entries lie without gaps, so a single range from begin to end covers all their contents.
    return out.cloneFrom(archive, begin, end, copied);
}

void PodWriter::restart()
{
    // A copy, because targetPath() reads from the writer that the next step destroys.
    const std::filesystem::path target = targetPath();
    writer_.reset(); // its temporary file goes with it
    writer_.emplace(target);
    start();
}

void PodWriter::finish(const std::function<void()>& lastCheck)
{
    // The header already carries expected_, and a different number of records would contradict it.
    if (entries_.size() != expected_)
        throw std::logic_error("PodWriter: entry count differs from the header's");
    FileStream& out = writer_->stream();
    // The directory goes in twice: first to reserve its place, then with the name offsets that
    // are known only once the name table is written.
    const std::uint64_t directory = out.position();
    // The name offsets are still placeholders; only the length of these records matters, as it
    // fixes where the name table starts.
    std::vector<unsigned char> records = directoryOf(entries_, 0);
    out.write(records.data(), records.size());

    const std::uint64_t nameTable = out.position();
    std::uint64_t at = nameTable;
    for (pod_directory2& entry : entries_) {
        // Each name takes its length plus one end byte: names of 5 and 8 characters at 1000 get
        // offsets 1000 and 1006, and the table ends at 1015.
        entry.name_offset = static_cast<std::uint32_t>(at);
        out.write(entry.name.text().data(), entry.name.text().size());
        out.write(&pod::nameEnd, 1);
        at += entry.name.text().size() + 1;
    }
    const std::uint64_t end = out.position();
    // An archive grown too long by its directory and names fails here, before the commit, so the
    // target is not replaced.
    checkSizeLimit(end, targetPath());

    writeWordAt(out, pod::directoryOffsetAt, static_cast<std::uint32_t>(directory));
    writeWordAt(out, pod::nameTableSizeAt, static_cast<std::uint32_t>(end - nameTable));
    records = directoryOf(entries_, static_cast<std::uint32_t>(nameTable));
    // Same number of records, so this covers exactly the reserved place and leaves the name table
    // behind it intact.
    out.seek(directory);
    out.write(records.data(), records.size());
    writer_->commit(lastCheck);
}

} // namespace vk2l
