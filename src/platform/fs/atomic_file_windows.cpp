#include "platform/fs/atomic_file.h"

#include "platform/fs/file_step.h"
#include "platform/fs/folder_listing.h"
#include "platform/fs/unique_handle.h"
#include "platform/errors/launcher_error.h"
#include "platform/paths/native_path.h"
#include "platform/paths/windows_path.h"
#include "platform/text/windows_text.h"

#include <atomic>
#include <mutex>
#include <vector>
#include <windows.h>

namespace vk2l {

namespace {

using namespace atomic_file_detail;
namespace fs = std::filesystem;

// Named temporary files in the making, for the console handler to remove on Ctrl+C or when the
// console closes. The handler runs on a thread of its own.
std::mutex cleanupLock;
std::vector<std::wstring> cleanupPaths(16);

BOOL WINAPI removeTemporaries(DWORD)
{
    const std::lock_guard lock(cleanupLock);
    for (const std::wstring& path : cleanupPaths) {
        if (!path.empty())
            DeleteFileW(path.c_str());
    }
    return FALSE; // the process ends as it would have without us
}

int registerTemporary(const fs::path& path)
{
    static std::once_flag once;
    std::call_once(once, [] { SetConsoleCtrlHandler(removeTemporaries, TRUE); });
    const std::lock_guard lock(cleanupLock);
    for (std::size_t i = 0; i < cleanupPaths.size(); ++i) {
        if (cleanupPaths[i].empty()) {
            cleanupPaths[i] = systemPath(path);
            return static_cast<int>(i);
        }
    }
    return -1;
}

void unregisterTemporary(int slot)
{
    if (slot < 0)
        return;
    const std::lock_guard lock(cleanupLock);
    cleanupPaths[static_cast<std::size_t>(slot)].clear();
}

bool processRuns(unsigned long process)
{
    const UniqueHandle handle(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process));
    if (!handle)
        return GetLastError() != ERROR_INVALID_PARAMETER; // no such process
    DWORD code = 0;
    return GetExitCodeProcess(handle.get(), &code) && code == STILL_ACTIVE;
}

void removeStaleTemporaries(const fs::path& folder)
{
    std::error_code unlisted;
    for (const FolderEntry& entry : listFolder(folder, ListDetail::Names, unlisted)) {
        const auto owner = temporaryOwner(entry.name);
        if (owner && *owner != GetCurrentProcessId() && !processRuns(*owner))
            DeleteFileW(systemPath(folder / pathFromText(entry.name)).c_str());
    }
}

std::error_code permissionDenied() { return systemError(ERROR_ACCESS_DENIED); }

std::atomic<unsigned> serials{0};

} // namespace

AtomicFileWriter::AtomicFileWriter(const std::filesystem::path& target, unsigned)
    : target_(resolveCase(target)), stream_(FileStream::adopt(INVALID_HANDLE_VALUE, {}))
{
    const DWORD attributes = GetFileAttributesW(systemPath(target_).c_str());
    // A folder in the target's place is never replaced by a file: Wine's MoveFileEx would put the
    // file in place of an empty folder, where Windows refuses it.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0)
        throwFileError("Cannot create file", target_, permissionDenied());
    const fs::path folder = target_.parent_path();
    removeStaleTemporaries(folder);
    beforeFileChange();
    for (int attempt = 0;; ++attempt) {
        temporary_ = folder / pathFromText(temporaryName(pathText(target_.filename()), GetCurrentProcessId(), serials++));
        try {
            stream_ = FileStream::createExclusive(temporary_, 0);
            break;
        } catch (const LauncherError& failure) {
            if (failure.cause().value() != ERROR_FILE_EXISTS || attempt > 100)
                throwFileError("Cannot create file", target_, failure.cause());
        }
    }
    cleanupSlot_ = registerTemporary(temporary_);
}

AtomicFileWriter::~AtomicFileWriter()
{
    if (!committed_) {
        try {
            stream_.close();
        } catch (...) {
            // the contents are thrown away anyway
        }
        DeleteFileW(systemPath(temporary_).c_str());
    }
    unregisterTemporary(cleanupSlot_);
}

void AtomicFileWriter::commit(const std::function<void()>& lastCheck)
{
    stream_.sync();
    if (lastCheck)
        lastCheck();
    stream_.close();
    beforeFileChange();
    const std::wstring from = systemPath(temporary_);
    const std::wstring to = systemPath(target_);
    // ReplaceFile works while the game holds the file open (sharing it), where a rename over it
    // would be refused; a new target is simply renamed into place.
    const DWORD attributes = GetFileAttributesW(to.c_str());
    const bool replaced = attributes != INVALID_FILE_ATTRIBUTES
                            ? ReplaceFileW(to.c_str(), from.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                                  || MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
                            : MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH);
    if (!replaced)
        throwFileError("Cannot create file", target_, lastSystemError());
    committed_ = true;
    // The file keeps what the player or the game set on it; not every system's replace does that
    // on its own.
    constexpr DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & kept) != 0)
        SetFileAttributesW(to.c_str(), attributes & kept);
}

} // namespace vk2l
