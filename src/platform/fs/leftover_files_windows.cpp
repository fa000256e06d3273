#include "platform/fs/leftover_files.h"

#include "platform/fs/unique_handle.h"
#include "platform/paths/windows_path.h"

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

} // namespace

namespace leftover_detail {

bool heldByWriter(const fs::path& path, bool folder)
{
    if (folder) // no install folders on Windows: never taken for a leftover
        return true;
    const UniqueHandle probe(openUnshared(path, GENERIC_READ, 0));
    return !probe;
}

bool removeUnlessHeld(const fs::path& path, bool folder)
{
    if (folder)
        return false;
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
