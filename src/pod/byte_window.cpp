/*
 * Serves reads at arbitrary offsets from one cached block of the file, aligned to a multiple of
 * the block size. Both copy and readName call load, take what the block holds from the offset
 * onwards, and loop when the data runs into the next block. A load moves the position of the
 * shared stream, so other users of that stream must seek before they read.
 */
#include "pod/byte_window.h"

#include "pod/pod_format.h"

#include <algorithm>
#include <cstring>

namespace vk2l {

ByteWindow::ByteWindow(FileStream& file, std::uint64_t fileSize, std::size_t blockSize)
    : file_(file), fileSize_(fileSize), blockSize_(blockSize)
{
}

void ByteWindow::load(std::uint64_t offset)
{
    if (!block_.empty() && offset >= blockStart_ && offset - blockStart_ < block_.size())
        return;
    blockStart_ = offset - offset % blockSize_;
    // The last block is cut at the file size: with 65536-byte blocks and a 70000-byte file, offset
    // 66000 gives start 65536 and length 4464.
    const std::uint64_t length = std::min<std::uint64_t>(blockSize_, fileSize_ - blockStart_);
    block_.resize(static_cast<std::size_t>(length));
    file_.seek(blockStart_);
    file_.readExact(block_.data(), block_.size());
}

void ByteWindow::copy(std::uint64_t offset, unsigned char* out, std::size_t count)
{
    while (count > 0) {
        load(offset);
        const auto at = static_cast<std::size_t>(offset - blockStart_);
        const std::size_t piece = std::min(count, block_.size() - at);
        std::memcpy(out, block_.data() + at, piece);
        out += piece;
        offset += piece;
        count -= piece;
    }
}

ByteWindow::NameEnd ByteWindow::readName(std::uint64_t offset, std::uint64_t maxLength, std::string& name)
{
    name.clear();
    while (offset < fileSize_) {
        load(offset);
        const auto at = static_cast<std::size_t>(offset - blockStart_);
        const unsigned char* begin = block_.data() + at;
        const unsigned char* end = block_.data() + block_.size();
        const unsigned char* stop = std::find_if(begin, end, [](unsigned char c) {
            return c == static_cast<unsigned char>(pod::nameEnd) || c == static_cast<unsigned char>(pod::alternateNameEnd);
        });
        const auto piece = static_cast<std::size_t>(stop - begin);
        // Tested before appending, so name never grows past maxLength; a name of exactly maxLength
        // bytes still passes.
        if (name.size() + piece > maxLength)
            return NameEnd::TooLong;
        name.append(reinterpret_cast<const char*>(begin), piece);
        if (stop != end)
            return NameEnd::Found;
        offset += piece;
    }
    return NameEnd::EndOfFile;
}

} // namespace vk2l
