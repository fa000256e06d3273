#pragma once

#include "platform/fs/unique_handle.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace vk2l {

// A file held open for reading or writing, the stand-in for the run-time library's file stream.
// Failures raise LauncherError naming the file and the system's reason.
//
// Writes are gathered in a buffer of 1 MiB, so that an archive of 100,000 small entries costs a
// few hundred writes rather than 100,000. close(), sync(), seek() and size() hand the buffer to
// the system; the destructor does too, but cannot report a failure: writers close explicitly.
class FileStream {
public:
    // Opens an existing regular file for reading, its name matched without regard to letter case.
    // A folder, FIFO, socket or device is refused without waiting for a writer on the other end:
    // Cannot open file "<path>". <reason>
    static FileStream openRead(const std::filesystem::path& path);
    // The same for a path that is already spelled as the file exists.
    static FileStream openReadResolved(const std::filesystem::path& path);
    // Creates a new file that must not exist yet, never through a link in its place, with the
    // given POSIX mode (less the umask): Cannot create file "<path>". <reason>
    static FileStream createExclusive(const std::filesystem::path& path, unsigned mode);
    using Handle = UniqueHandle::Native;
    // Takes over a file opened elsewhere (relative to an open folder, or unnamed).
    static FileStream adopt(Handle handle, std::filesystem::path path) { return {handle, std::move(path)}; }

    FileStream(FileStream&& other) noexcept;
    FileStream& operator=(FileStream&& other) noexcept;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;
    ~FileStream();

    const std::filesystem::path& path() const { return path_; }
    bool isOpen() const;
    Handle handle() const { return handle_.get(); }

    std::uint64_t size();
    std::uint64_t position() const { return position_; }
    void seek(std::uint64_t offset);

    // Reads up to count bytes at the position; fewer only at the end of the file.
    std::size_t read(void* buffer, std::size_t count);
    // Reads exactly count bytes or raises a read error.
    void readExact(void* buffer, std::size_t count);
    void write(const void* buffer, std::size_t count);
    // Copies count bytes from source's position to this stream's position, advancing both,
    // without holding more than a buffer of the contents in memory (the kernel copies large
    // pieces where it can). copied hears of the bytes copied so far at least every few MiB of a
    // large copy; what it raises ends the copy there.
    using CopyReport = std::function<void(std::uint64_t copied)>;
    void copyFrom(FileStream& source, std::uint64_t count, const CopyReport& copied = {});

    // Flushes the contents to the disk (before a file is renamed into place).
    void sync();
    // For a large file that will be synced when complete: hand what is written to the disk as
    // it goes, so that the final sync has little left to wait for.
    void writeBackAsWritten() { writeBackAsWritten_ = true; }
    void close();

private:
    friend class OpenFolder;
    FileStream(Handle handle, std::filesystem::path path) : handle_(handle), path_(std::move(path)) {}

    [[noreturn]] void failRead(std::error_code error) const;
    [[noreturn]] void failWrite(std::error_code error) const;
    void flush();
    void writeThrough(const char* bytes, std::size_t count); // at the position, bypassing the buffer
    void wrote(std::uint64_t count);

    // What the system provides; each platform has its own.
    std::size_t systemRead(std::uint64_t offset, void* buffer, std::size_t count, std::error_code& error);
    std::size_t systemWrite(std::uint64_t offset, const void* buffer, std::size_t count, std::error_code& error);
    std::uint64_t kernelCopy(FileStream& source, std::uint64_t count); // what it copied; 0 if it cannot
    std::uint64_t systemSize() const;
    static FileStream checkedForReading(Handle handle, std::filesystem::path path);
    void systemSync();
    void startWriteBack();

    UniqueHandle handle_;
    std::filesystem::path path_;
    std::uint64_t position_ = 0;
    std::uint64_t sizeAtOpen_ = 0; // of a file opened for reading, which nothing here changes
    bool readOnly_ = false;
    std::vector<char> pending_; // written bytes that end at position_
    bool writeBackAsWritten_ = false;
    std::uint64_t notWrittenBack_ = 0;
};

// A folder held open so that the files in it are opened relative to it: the system then does not
// walk the whole path again for each of thousands of files.
class OpenFolder {
public:
    // Raises Cannot enter folder "<folder>". <reason>
    explicit OpenFolder(const std::filesystem::path& folder);
    ~OpenFolder();
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // FileStream::openReadResolved for a name in this folder.
    FileStream openRead(const std::string& name) const;

private:
    std::filesystem::path path_;
    UniqueHandle handle_;
};

} // namespace vk2l
