// The install folder on Windows: the same names and steps as on POSIX (install_folder.cpp), with
// the system's own calls for free space and renames; a stale folder goes as every leftover does.
#include "mods/install_folder.h"

#include "platform/errors/launcher_error.h"
#include "platform/fs/leftover_files.h"
#include "platform/fs/remove_tree.h"
#include "platform/fs/unique_handle.h"
#include "platform/paths/native_path.h"
#include "platform/paths/windows_path.h"

#include <atomic>
#include <string>
#include <windows.h>

namespace vk2l {

namespace fs = std::filesystem;

void removeStaleInstallFolders(const fs::path& modDir) { removeLeftoverTemporaries(modDir); }

InstallFolder::InstallFolder(const fs::path& modDir)
{
    static std::atomic<unsigned> serial = 0;
    for (;;) {
        path_ = modDir / pathFromText(std::string(installFolderPrefix) + std::to_string(GetCurrentProcessId()) + '-'
                                      + std::to_string(serial++));
        if (CreateDirectoryW(systemPath(path_).c_str(), nullptr))
            return;
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            throwFileError("Cannot create folder", path_, lastSystemError());
    }
}

InstallFolder::~InstallFolder()
{
    try {
        RemoveTree(path_);
    } catch (const LauncherError&) {
        // Left hidden; the next install removes it.
    }
}

std::uint64_t freeSpaceBelow(const fs::path& folder)
{
    ULARGE_INTEGER available{};
    if (!GetDiskFreeSpaceExW(systemPath(folder).c_str(), &available, nullptr, nullptr))
        throwFileError("Cannot read folder", folder, lastSystemError());
    return available.QuadPart;
}

std::uint64_t blockSizeBelow(const fs::path& folder)
{
    // The cluster: the unit a file's room on the volume is counted in.
    wchar_t volume[MAX_PATH + 1];
    if (!GetVolumePathNameW(systemPath(folder).c_str(), volume, MAX_PATH + 1))
        throwFileError("Cannot read folder", folder, lastSystemError());
    DWORD sectorsPerCluster = 0;
    DWORD bytesPerSector = 0;
    DWORD freeClusters = 0;
    DWORD clusters = 0;
    if (!GetDiskFreeSpaceW(volume, &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters))
        throwFileError("Cannot read folder", folder, lastSystemError());
    const std::uint64_t size = std::uint64_t{sectorsPerCluster} * bytesPerSector;
    return size > 0 ? size : 4096;
}

namespace {

[[noreturn]] void failRename(const fs::path& from) { throwFileError("Cannot rename folder", from, lastSystemError()); }

bool moveFolder(const fs::path& from, const fs::path& to)
{
    return MoveFileExW(systemPath(from).c_str(), systemPath(to).c_str(), 0) != 0;
}

bool somethingAt(const fs::path& path) { return GetFileAttributesW(systemPath(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

} // namespace

// Windows has no rename that exchanges two folders: a replaced one waits in a hidden name beside
// the new one for a moment, and comes back when the new one cannot take its place.
bool placeFolder(const fs::path& from, const fs::path& to, bool replace)
{
    if (!replace) {
        if (moveFolder(from, to))
            return true;
        const DWORD error = GetLastError();
        if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
            return false;
        SetLastError(error);
        failRename(from);
    }
    if (!somethingAt(to))
        return false;
    // Named after the install folder, so that a stale one goes with it.
    fs::path aside = from;
    aside += "-replaced";
    if (!moveFolder(to, aside))
        failRename(to);
    if (!moveFolder(from, to)) {
        const std::error_code error = lastSystemError();
        moveFolder(aside, to);
        throwFileError("Cannot rename folder", from, error);
    }
    if (!moveFolder(aside, from))
        failRename(aside);
    return true;
}

} // namespace vk2l
