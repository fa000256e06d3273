#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>

namespace vk2l {

// A file held open for reading or writing, the stand-in for the run-time library's file stream.
// Failures raise LauncherError naming the file and the system's reason. Paths are launcher paths
// (resolved without regard to case) unless a factory says they are already resolved.
class FileStream {
public:
    // Opens an existing file for reading: Cannot open file "<path>". <reason>
    static FileStream openRead(const std::string& path);
    // Creates the file, or empties an existing one, for writing: Cannot create file "<path>". <reason>
    static FileStream create(const std::string& path);
    // The same two for a path that already is a resolved path of this file system.
    static FileStream openReadResolved(const std::string& fsPath);
    // With followLinks false a symbolic link in the last place is refused instead of followed.
    static FileStream createResolved(const std::string& fsPath, bool followLinks = true);
    // Creates a new file that must not exist yet (for temporary files), with the given POSIX mode.
    static FileStream createExclusive(const std::string& fsPath, unsigned mode);
#ifndef _WIN32
    // Takes over a descriptor opened elsewhere, e.g. a file created relative to an open folder.
    static FileStream adopt(int fd, std::string fsPath) { return {fd, std::move(fsPath)}; }
#endif

    FileStream(FileStream&& other) noexcept;
    FileStream& operator=(FileStream&& other) noexcept;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;
    ~FileStream();

    const std::string& path() const { return path_; }
    bool isOpen() const;

    std::uint64_t size() const;
    std::uint64_t position() const { return position_; }
    void seek(std::uint64_t offset) { position_ = offset; }

    // Reads up to count bytes at the position; fewer only at the end of the file.
    std::size_t read(void* buffer, std::size_t count);
    // Reads exactly count bytes or raises a read error.
    void readExact(void* buffer, std::size_t count);
    void write(const void* buffer, std::size_t count);
    // Copies count bytes from source's position to this stream's position, advancing both,
    // without holding the contents in memory (the kernel copies where it can).
    void copyFrom(FileStream& source, std::uint64_t count);

    // Flushes the contents to the disk (before a file is renamed into place).
    void sync();
    // For a large file that will be synced when complete: hand what is written to the disk as
    // it goes, so that the final sync has little left to wait for.
    void writeBackAsWritten() { writeBackAsWritten_ = true; }
    void close();

private:
#ifdef _WIN32
    using Handle = void*;
#else
    using Handle = int;
#endif
    FileStream(Handle handle, std::string path) : handle_(handle), path_(std::move(path)) {}

    [[noreturn]] void failRead(std::error_code error) const;
    [[noreturn]] void failWrite(std::error_code error) const;
    void wrote(std::uint64_t count);

    Handle handle_;
    std::string path_;
    std::uint64_t position_ = 0;
    bool writeBackAsWritten_ = false;
    std::uint64_t notWrittenBack_ = 0;
};

} // namespace vk2l
