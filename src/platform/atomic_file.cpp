/*
 * Replaces a file by way of a temporary sibling. The constructor checks the target's permissions
 * and opens the temporary, the caller writes through stream(), and commit() puts the result in
 * place. committed_ stays false until the rename has succeeded, which tells the destructor to
 * close and delete the temporary.
 */
#include "platform/atomic_file.h"

#include "platform/launcher_error.h"
#include "platform/native_path.h"

#include <atomic>
#include <cerrno>
#include <cstdio>

#ifdef _WIN32
#include <process.h>
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vk2l {

namespace {

std::error_code permissionDenied()
{
#ifdef _WIN32
    return {ERROR_ACCESS_DENIED, std::system_category()};
#else
    return {EACCES, std::system_category()};
#endif
}

// The mode a replacement gets: the target's own, or the default for a new file. Refuses a
// target or folder that is read-only.
unsigned checkWritable(const std::string& target, unsigned newFileMode)
{
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesA(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        throwFileError("Cannot create file", target, permissionDenied());
    return newFileMode;
#else
    const std::string folder = parentOf(target);
    struct stat info;
    if (::stat(folder.empty() ? "." : folder.c_str(), &info) == 0 && (info.st_mode & S_IWUSR) == 0)
        throwFileError("Cannot create file", target, permissionDenied());
    if (::stat(target.c_str(), &info) != 0)
        return newFileMode;
    // rename() asks for write permission on the folder, not on the target, so without this test a
    // read-only file would be replaced.
    if ((info.st_mode & S_IWUSR) == 0)
        throwFileError("Cannot create file", target, permissionDenied());
    // The mask drops the file type and keeps the permission bits: 0100644 gives 0644.
    return info.st_mode & 07777;
#endif
}

FileStream createTemporaryBeside(const std::string& target, unsigned newFileMode, std::string& temporary)
{
    // Shared by all writers of the process, so two threads never try the same name; the process id
    // in the prefix keeps running processes apart.
    static std::atomic<unsigned> counter{0};
    const unsigned mode = checkWritable(target, newFileMode);
#ifdef _WIN32
    const long processId = _getpid();
#else
    const long processId = ::getpid();
#endif
    const std::string prefix = joinNative(parentOf(target), "." + lastComponent(target) + ".vk2l-" + std::to_string(processId) + "-");
    for (int attempt = 0;; ++attempt) {
        temporary = prefix + std::to_string(counter++);
        try {
            return FileStream::createExclusive(temporary, mode);
        } catch (const LauncherError& failure) {
            const std::error_code error = failure.cause();
#ifdef _WIN32
            const bool taken = error.value() == ERROR_FILE_EXISTS;
#else
            const bool taken = error.value() == EEXIST;
#endif
            // Only a taken name is worth another try, and the 102nd failure gives up. The error
            // names the target, since the caller knows nothing of the temporary.
            if (!taken || attempt > 100)
                throwFileError("Cannot create file", target, error);
        }
    }
}

} // namespace

// temporary_ is filled in while stream_ is being initialised, so it must stay declared before
// stream_ in the class.
AtomicFileWriter::AtomicFileWriter(const std::string& targetPath, unsigned newFileMode)
    : target_(toFileSystemPath(targetPath)), stream_(createTemporaryBeside(target_, newFileMode, temporary_))
{
    stream_.writeBackAsWritten();
}

AtomicFileWriter::~AtomicFileWriter()
{
    if (!committed_) {
        stream_.close();
        std::remove(temporary_.c_str());
    }
}

void AtomicFileWriter::commit()
{
    // The contents must be on the disk before the rename, or a crash could leave the target's name
    // on an incomplete file.
    stream_.sync();
    stream_.close();
#ifdef _WIN32
    const bool renamed = MoveFileExA(temporary_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
#else
    const bool renamed = ::rename(temporary_.c_str(), target_.c_str()) == 0;
#endif
    if (!renamed)
        throwFileError("Cannot create file", target_, lastSystemError());
    committed_ = true;
}

} // namespace vk2l
