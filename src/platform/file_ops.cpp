/*
 * Carries out the launcher's file and folder operations on Windows and POSIX. Paths that name a
 * file or folder are turned into file system paths before the system sees them, while messages
 * quote the path as the caller gave it. Changing operations return a FileOpResult, whereas
 * fileSize() and readWholeFile() let the stream's exceptions through. The system's last error is
 * shared state: it must be read right after the failing call, before another call can replace it.
 */
#include "platform/file_ops.h"

#include "platform/atomic_file.h"
#include "platform/file_stream.h"
#include "platform/launcher_error.h"
#include "platform/native_path.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#ifdef _WIN32
#include <direct.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vk2l {

namespace {

FileOpResult success() { return {}; }

// The default argument is evaluated at each call, so failure() must directly follow the failed
// system call. Pass an error explicitly when the reason does not come from the system.
FileOpResult failure(const char* what, const std::string& path, std::error_code error = lastSystemError())
{
    return {error, what + std::string(" \"") + path + "\". " + systemErrorText(error)};
}

#ifdef _WIN32
constexpr DWORD noAttributes = INVALID_FILE_ATTRIBUTES;
DWORD attributesOf(const std::string& fsPath) { return GetFileAttributesA(fsPath.c_str()); }
bool isFolder(const std::string& fsPath)
{
    const DWORD attributes = attributesOf(fsPath);
    // The invalid value has every bit set, so without the first test a missing path would pass for
    // a folder.
    return attributes != noAttributes && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
bool isFile(const std::string& fsPath)
{
    const DWORD attributes = attributesOf(fsPath);
    return attributes != noAttributes && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}
bool makeFolder(const std::string& fsPath) { return CreateDirectoryA(fsPath.c_str(), nullptr) != 0; }
bool folderAlreadyThere() { return GetLastError() == ERROR_ALREADY_EXISTS; }
#else
bool isFolder(const std::string& fsPath)
{
    struct stat info;
    return ::stat(fsPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
bool isFile(const std::string& fsPath)
{
    struct stat info;
    // stat follows symbolic links, so a dangling link counts as missing. Anything that exists and
    // is not a folder counts as a file, devices included.
    return ::stat(fsPath.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}
bool makeFolder(const std::string& fsPath) { return ::mkdir(fsPath.c_str(), 0777) == 0; }
bool folderAlreadyThere() { return errno == EEXIST; }
#endif

} // namespace

void FileOpResult::orThrow() const
{
    if (error)
        throw LauncherError(message, error);
}

bool fileExists(const std::string& path) { return !path.empty() && isFile(toFileSystemPath(path)); }

bool directoryExists(const std::string& path) { return !path.empty() && isFolder(toFileSystemPath(path)); }

std::uint64_t fileSize(const std::string& path) { return FileStream::openRead(path).size(); }

std::string readWholeFile(const std::string& path)
{
    FileStream stream = FileStream::openRead(path);
    std::string contents(static_cast<std::size_t>(stream.size()), '\0');
    // Cuts the text to the bytes really read, in case the file became shorter after its size was
    // taken.
    contents.resize(stream.read(contents.data(), contents.size()));
    return contents;
}

FileOpResult copyFile(const std::string& source, const std::string& target)
{
    // An exception from opening, copying or committing becomes a failed result. One without a
    // cause gets io_error, since an empty error code would read as success.
    try {
        FileStream from = FileStream::openRead(source);
        AtomicFileWriter to(target);
        to.stream().copyFrom(from, from.size());
        to.commit();
        return success();
    } catch (const LauncherError& error) {
        // The message names the side of the copy that failed and the system's reason.
        return {error.cause() ? error.cause() : std::make_error_code(std::errc::io_error), error.what()};
    }
}

FileOpResult renameFile(const std::string& from, const std::string& to)
{
    const std::string fromPath = toFileSystemPath(from);
    std::string toPath = toFileSystemPath(to);
#ifdef _WIN32
    // With no flags set, the call refuses to replace an existing target or to move a file to
    // another volume.
    if (!MoveFileExA(fromPath.c_str(), toPath.c_str(), 0))
        return failure("Cannot rename file", from);
#else
    // Renaming save.dat to SAVE.DAT resolves both names to the existing save.dat; the wanted
    // spelling is put back here, or the rename would have nothing to change.
    if (toPath == fromPath) {
        // Only the letter case changes: the target "exists" as the source itself.
        toPath = joinNative(parentOf(toPath), lastComponent(nativePath(to)));
    }
    // The no-replace flag makes the kernel test for the target and rename in one step.
    if (::renameat2(AT_FDCWD, fromPath.c_str(), AT_FDCWD, toPath.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno != EINVAL && errno != ENOSYS)
            return failure("Cannot rename file", from);
        // A file system without no-replace renames: check, then rename.
        struct stat info;
        // lstat does not follow links, so even a dangling link under the new name counts as taken.
        if (::lstat(toPath.c_str(), &info) == 0)
            return failure("Cannot rename file", from, std::make_error_code(std::errc::file_exists));
        if (::rename(fromPath.c_str(), toPath.c_str()) != 0)
            return failure("Cannot rename file", from);
    }
#endif
    return success();
}

FileOpResult deleteFile(const std::string& path)
{
    const std::string fsPath = toFileSystemPath(path);
#ifdef _WIN32
    if (!DeleteFileA(fsPath.c_str()))
        return failure("Cannot delete file", path);
#else
    if (::unlink(fsPath.c_str()) != 0)
        return failure("Cannot delete file", path);
#endif
    return success();
}

FileOpResult createDir(const std::string& path)
{
    // The parent must exist already, and a folder that is already there counts as a failure,
    // unlike in forceDirectories().
    if (!makeFolder(toFileSystemPath(path)))
        return failure("Cannot create folder", path);
    return success();
}

FileOpResult forceDirectories(const std::string& path)
{
    const std::string fsPath = toFileSystemPath(path);
    if (fsPath.empty() || isFolder(fsPath))
        return success();
    // Create from the top down; every level that exists (in any case) was kept by the resolver.
    std::vector<std::string> missing;
    // Walks upwards to the first existing folder. For /a/b/c with only /a present, missing holds
    // /a/b/c and then /a/b, which is why the next loop runs in reverse.
    for (std::string level = fsPath; !level.empty() && !isFolder(level); level = parentOf(level)) {
        missing.push_back(level);
        // A path that is its own parent would keep this loop going for ever.
        if (parentOf(level) == level)
            break;
    }
    for (auto level = missing.rbegin(); level != missing.rend(); ++level) {
        // A folder that someone else created in the meantime is accepted; a file of that name is
        // not. The error is examined before isFolder() makes another system call.
        if (!makeFolder(*level) && !(folderAlreadyThere() && isFolder(*level)))
            return failure("Cannot create folder", path);
    }
    return success();
}

std::string getCurrentDir()
{
    std::vector<char> buffer(4096);
#ifdef _WIN32
    const DWORD length = GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
    // When the buffer is too small the call returns the size it needs, so such a length gives an
    // empty string, as a failure (0) does.
    return std::string(buffer.data(), length < buffer.size() ? length : 0);
#else
    // ERANGE means the path did not fit, so the buffer doubles from 4096 to 8192 and so on; other
    // errors give an empty string.
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
#endif
}

// The current folder belongs to the whole process, so this changes what relative paths mean in
// every thread.
FileOpResult setCurrentDir(const std::string& path)
{
    const std::string fsPath = toFileSystemPath(path);
#ifdef _WIN32
    if (!SetCurrentDirectoryA(fsPath.c_str()))
        return failure("Cannot enter folder", path);
#else
    if (fsPath.empty() || ::chdir(fsPath.c_str()) != 0)
        return failure("Cannot enter folder", path, fsPath.empty() ? std::make_error_code(std::errc::no_such_file_or_directory) : lastSystemError());
#endif
    return success();
}

} // namespace vk2l
