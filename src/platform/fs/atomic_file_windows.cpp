#include "platform/fs/atomic_file.h"

#include "platform/fs/file_step.h"
#include "platform/fs/leftover_files.h"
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

std::error_code permissionDenied() { return systemError(ERROR_ACCESS_DENIED); }

std::atomic<unsigned> serials{0};

// The system's replace, which works while the game holds the target open sharing it (where a
// rename over it is refused), with the old target put aside under a name of ours: left to
// itself, the call makes a temporary file of its own (Wine's "rfXXXX.tmp") that stays behind
// whenever the replace is refused. Raises the system's reason when the target was not replaced.
void replaceHeldTarget(const fs::path& target, const std::wstring& from, const std::wstring& to)
{
    std::wstring aside;
    for (int attempt = 0;; ++attempt) {
        aside = systemPath(target.parent_path()
                           / pathFromText(replacedName(pathText(target.filename()), GetCurrentProcessId(), serials++)));
        if (GetFileAttributesW(aside.c_str()) == INVALID_FILE_ATTRIBUTES || attempt > 100)
            break;
    }
    if (ReplaceFileW(to.c_str(), from.c_str(), aside.c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
        // Gone now, or once the game lets go of it; a later write removes what stays.
        DeleteFileW(aside.c_str());
        return;
    }
    const std::error_code error = lastSystemError();
    // The old target was put aside and the new one could not follow: the old one goes back.
    if (error.value() == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2)
        MoveFileExW(aside.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH);
    throwFileError("Cannot create file", target, error);
}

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
    removeLeftoverTemporaries(folder);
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
    // A rename makes no other file; only a target in use takes the system's replace.
    const DWORD attributes = GetFileAttributesW(to.c_str());
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (attributes != INVALID_FILE_ATTRIBUTES ? MOVEFILE_REPLACE_EXISTING : 0);
    if (!MoveFileExW(from.c_str(), to.c_str(), flags)) {
        const DWORD refusal = GetLastError();
        if (attributes == INVALID_FILE_ATTRIBUTES || (refusal != ERROR_ACCESS_DENIED && refusal != ERROR_SHARING_VIOLATION))
            throwFileError("Cannot create file", target_, systemError(static_cast<int>(refusal)));
        replaceHeldTarget(target_, from, to);
    }
    committed_ = true;
    // The file keeps what the player or the game set on it; not every system's replace does that
    // on its own.
    constexpr DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & kept) != 0)
        SetFileAttributesW(to.c_str(), attributes & kept);
}

} // namespace vk2l
