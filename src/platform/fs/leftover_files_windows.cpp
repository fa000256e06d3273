#include "platform/fs/leftover_files.h"

#include "platform/fs/remove_tree.h"
#include "platform/fs/unique_handle.h"
#include "platform/errors/launcher_error.h"
#include "platform/paths/native_path.h"
#include "platform/paths/windows_path.h"

#include <charconv>
#include <string>
#include <windows.h>

namespace vk2l {

namespace fs = std::filesystem;

namespace {

// An open that shares nothing succeeds only while no other handle reads, writes or may delete the
// file: the writer's handle keeps it from succeeding until the writer lets go.
HANDLE openUnshared(const fs::path& path, DWORD access, DWORD flags)
{
    return CreateFileW(systemPath(path).c_str(), access, 0, nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | flags, nullptr);
}

// An install folder ".vk2l-install-<process>-<n>" is told by its process, which Windows cannot
// keep from renaming the folder into place while it holds it: a process that cannot be opened for
// want of rights runs; one that has ended may still be opened while another holds a handle to it,
// and then says so by its exit code.
bool installRuns(const fs::path& folder)
{
    std::string name = pathText(folder.filename());
    const std::size_t dash = name.find('-', std::string_view(".vk2l-install-").size());
    DWORD process = 0;
    const char* first = name.data() + std::string_view(".vk2l-install-").size();
    if (dash == std::string::npos || std::from_chars(first, name.data() + dash, process).ec != std::errc())
        return true; // not a name of ours after all: never taken for a leftover
    const UniqueHandle handle(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process));
    if (!handle)
        return GetLastError() != ERROR_INVALID_PARAMETER;
    DWORD code = 0;
    return GetExitCodeProcess(handle.get(), &code) && code == STILL_ACTIVE;
}

} // namespace

namespace leftover_detail {

bool heldByWriter(const fs::path& path, bool folder)
{
    if (folder)
        return installRuns(path);
    const UniqueHandle probe(openUnshared(path, GENERIC_READ, 0));
    return !probe;
}

bool removeUnlessHeld(const fs::path& path, bool folder)
{
    if (folder) {
        if (installRuns(path))
            return false;
        try {
            RemoveTree(path);
        } catch (const LauncherError&) {
            return false; // hidden meanwhile; the next command tries again
        }
        return true;
    }
    const DWORD attributes = GetFileAttributesW(systemPath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0)
        return false;
    // Opened and removed in one: no writer can take it up between a look and the removal.
    const HANDLE held = openUnshared(path, DELETE, FILE_FLAG_DELETE_ON_CLOSE);
    if (held == INVALID_HANDLE_VALUE)
        return false;
    return CloseHandle(held) != 0;
}

} // namespace leftover_detail

} // namespace vk2l
