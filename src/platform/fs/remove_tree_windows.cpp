/*
 * Empties a folder depth first on Windows and then removes it. RemoveTree deals with missing
 * paths, links and plain files, and hands a real folder to removeBranch, which deletes entries as
 * the search returns them and calls itself for sub-folders. Two paths travel side by side: the
 * system path goes into the Windows calls, the shown one into error messages.
 */
#include "platform/fs/remove_tree.h"

#include "platform/errors/launcher_error.h"
#include "platform/paths/windows_path.h"

#include <windows.h>

namespace vk2l {

namespace {

namespace fs = std::filesystem;

// Ends the search when its block is left, by a raised error too. A failed FindFirstFileW gives
// INVALID_HANDLE_VALUE, which must not reach FindClose.
struct SearchHandle {
    HANDLE handle;
    ~SearchHandle()
    {
        if (handle != INVALID_HANDLE_VALUE)
            FindClose(handle);
    }
};

// Windows refuses to delete a read-only file or folder, so the flag goes first and the other
// attributes stay. A failure is not reported here: the delete that follows gives its own reason.
void clearReadOnly(const std::wstring& path, DWORD attributes)
{
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0)
        SetFileAttributesW(path.c_str(), attributes & ~DWORD{FILE_ATTRIBUTE_READONLY});
}

// A drive root or a volume mounted on a folder.
bool isRoot(const std::wstring& folder)
{
    wchar_t volume[MAX_PATH + 1];
    if (!GetVolumePathNameW(folder.c_str(), volume, MAX_PATH + 1))
        return false;
    std::wstring withSeparator = folder;
    if (!withSeparator.ends_with(L'\\'))
        withSeparator += L'\\';
    std::wstring root = volume;
    // The volume comes without the long-path prefix that the folder has.
    if (withSeparator.starts_with(L"\\\\?\\") && !root.starts_with(L"\\\\?\\"))
        root = L"\\\\?\\" + root;
    return CompareStringOrdinal(root.c_str(), -1, withSeparator.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// A link to a folder (junction or symbolic link) is removed as a link and never entered.
void removeLink(const fs::path& shown, const std::wstring& path, DWORD attributes)
{
    clearReadOnly(path, attributes);
    const bool removed = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? RemoveDirectoryW(path.c_str()) : DeleteFileW(path.c_str());
    if (!removed)
        throwFileError("Cannot delete file", shown, lastSystemError());
}

void removeBranch(const fs::path& shown, const std::wstring& folder)
{
    {
        // The search lives in its own block so that its handle is closed before RemoveDirectoryW
        // below; an open one can keep the folder in place.
        WIN32_FIND_DATAW data;
        SearchHandle search{FindFirstFileW((folder + L"\\*").c_str(), &data)};
        if (search.handle != INVALID_HANDLE_VALUE) {
            do {
                const std::wstring name = data.cFileName;
                if (name == L"." || name == L"..")
                    continue;
                const std::wstring path = folder + L"\\" + name;
                const fs::path shownPath = shown / name;
                const DWORD attributes = data.dwFileAttributes;
                // Tested before the folder flag, since a junction carries both and would otherwise
                // be entered.
                if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
                    removeLink(shownPath, path, attributes);
                } else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                    removeBranch(shownPath, path);
                } else {
                    clearReadOnly(path, attributes);
                    if (!DeleteFileW(path.c_str()))
                        throwFileError("Cannot delete file", shownPath, lastSystemError());
                }
            } while (FindNextFileW(search.handle, &data));
        }
    }
    if (isRoot(folder))
        return;
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        throwFileError("Cannot remove folder", shown, lastSystemError());
    clearReadOnly(folder, attributes);
    if (!RemoveDirectoryW(folder.c_str()))
        throwFileError("Cannot remove folder", shown, lastSystemError());
}

} // namespace

void RemoveTree(const std::filesystem::path& path)
{
    std::wstring folder = systemPath(path);
    while (folder.size() > 7 && folder.ends_with(L'\\') && !folder.ends_with(L":\\"))
        folder.pop_back();
    std::error_code ignored;
    const fs::path shown = fs::absolute(path, ignored);

    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        throwFileError("Cannot remove folder", shown, lastSystemError());
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        removeLink(shown, folder, attributes);
        return;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        throwFileError("Cannot remove folder", shown, systemError(ERROR_DIRECTORY));
    // removeBranch adds a backslash before each name, so even a drive root is passed without its
    // own.
    removeBranch(shown, folder.ends_with(L'\\') ? folder.substr(0, folder.size() - 1) : folder);
}

} // namespace vk2l
