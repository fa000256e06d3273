/*
 * Holds the file operations that need no system call of their own, built on streams that throw.
 * copyFile() turns such an exception into a result, and orThrow() turns a result back into an
 * exception. Nothing takes the target's name in a copy before commit().
 */
#include "platform/fs/file_ops.h"

#include "platform/fs/atomic_file.h"
#include "platform/fs/file_stream.h"
#include "platform/errors/launcher_error.h"

namespace vk2l {

namespace file_ops_detail {

FileOpResult success() { return {}; }

FileOpResult failure(const char* what, const std::filesystem::path& path, std::error_code error)
{
    return {error, fileErrorText(what, path, systemErrorText(error))};
}

} // namespace file_ops_detail

void FileOpResult::orThrow() const
{
    if (error)
        throw LauncherError(message, error);
}

std::uint64_t fileSize(const std::filesystem::path& path) { return FileStream::openRead(path).size(); }

std::string readWholeFile(const std::filesystem::path& path)
{
    FileStream stream = FileStream::openRead(path);
    std::string contents(static_cast<std::size_t>(stream.size()), '\0');
    // read() returns fewer bytes when the file has shrunk since its size was taken; the string is
    // cut to what came, so it does not end in zeros.
    contents.resize(stream.read(contents.data(), contents.size()));
    return contents;
}

FileOpResult copyFile(const std::filesystem::path& source, const std::filesystem::path& target)
{
    try {
        FileStream from = FileStream::openRead(source);
        AtomicFileWriter to(target);
        to.stream().copyFrom(from, from.size());
        to.commit();
        return file_ops_detail::success();
    } catch (const LauncherError& error) {
        // The message names the side of the copy that failed and the system's reason.
        return {error.cause() ? error.cause() : std::make_error_code(std::errc::io_error), error.what()};
    }
}

} // namespace vk2l
