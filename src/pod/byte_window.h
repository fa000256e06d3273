#pragma once

#include "platform/fs/file_stream.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vk2l {

// Reads small pieces of a file through one cached block, so that walking a directory of
// thousands of records, or the names that follow it, costs a few large reads instead of one
// read per record or per byte. Never reads past the size it was given.
class ByteWindow {
public:
    ByteWindow(FileStream& file, std::uint64_t fileSize, std::size_t blockSize = 64 * 1024);

    // Copies count bytes at offset. The caller has checked that they lie within the file.
    void copy(std::uint64_t offset, unsigned char* out, std::size_t count);

    enum class NameEnd { Found, EndOfFile, TooLong };

    // Reads a name from offset up to (not including) the first zero byte or carriage return.
    // Stops at the end of the file, or once the name would be longer than maxLength.
    NameEnd readName(std::uint64_t offset, std::uint64_t maxLength, std::string& name);

private:
    // Makes the block that holds offset (which is below the file size) the cached one.
    void load(std::uint64_t offset);

    FileStream& file_;
    std::uint64_t fileSize_;
    std::size_t blockSize_;
    std::vector<unsigned char> block_;
    std::uint64_t blockStart_ = 0;
};

} // namespace vk2l
