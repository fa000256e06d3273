/*
 * Deletes a folder with everything below it through the Windows file functions. RemoveTree makes
 * the path absolute, settles the cases of a link and of a plain file, and hands a real folder to
 * removeBranch, which empties it depth first and then removes it. The first failure throws, and
 * what was deleted before it stays deleted.
 */
#include "fsutil/remove_tree.h"

#include "platform/launcher_error.h"
#include "platform/native_path.h"

#include <windows.h>

namespace vk2l {

namespace {

// Closes the search on every way out of the block, including a throw from the middle of the
// listing.
struct SearchHandle {
    HANDLE handle;
    ~SearchHandle()
    {
        if (handle != INVALID_HANDLE_VALUE)
            FindClose(handle);
    }
};

// Windows refuses to delete a read-only file, so this runs before each delete. Its own failure is
// not reported here; the delete that follows reports its error.
void clearReadOnly(const std::string& path, DWORD attributes)
{
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0)
        SetFileAttributesA(path.c_str(), attributes & ~DWORD{FILE_ATTRIBUTE_READONLY});
}

// A drive root or a volume mounted on a folder.
bool isRoot(const std::string& folder)
{
    // Windows returns the volume path with a trailing backslash, so the folder gets one before
    // comparing. "C:" becomes "C:\" and matches its volume; "C:\games" becomes "C:\games\" and
    // does not.
    char volume[MAX_PATH + 1];
    if (!GetVolumePathNameA(folder.c_str(), volume, sizeof volume))
        return false;
    std::string withSeparator = folder;
    if (!withSeparator.ends_with('\\'))
        withSeparator += '\\';
    return _stricmp(volume, withSeparator.c_str()) == 0;
}

// A link to a folder (junction or symbolic link) is removed as a link and never entered.
void removeLink(const std::string& path, DWORD attributes)
{
    clearReadOnly(path, attributes);
    // A link to a folder carries the directory attribute and needs RemoveDirectory, a link to a
    // file needs DeleteFile. Neither call touches the target.
    const bool removed = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? RemoveDirectoryA(path.c_str()) : DeleteFileA(path.c_str());
    if (!removed)
        throwFileError("Cannot delete file", path, lastSystemError());
}

void removeBranch(const std::string& folder)
{
    {
        // The inner block ends the search before the folder itself is removed, because an open
        // search handle keeps the folder in use.
        WIN32_FIND_DATAA data;
        SearchHandle search{FindFirstFileA((folder + "\\*").c_str(), &data)};
        if (search.handle != INVALID_HANDLE_VALUE) {
            do {
                const std::string name = data.cFileName;
                if (name == "." || name == "..")
                    continue;
                const std::string path = folder + "\\" + name;
                const DWORD attributes = data.dwFileAttributes;
                // Must be tested before the directory attribute: a junction has both, and entering
                // it would delete files outside the tree.
                if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
                    removeLink(path, attributes);
                } else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                    removeBranch(path);
                } else {
                    clearReadOnly(path, attributes);
                    if (!DeleteFileA(path.c_str()))
                        throwFileError("Cannot delete file", path, lastSystemError());
                }
            } while (FindNextFileA(search.handle, &data));
        }
    }
    // A root cannot be removed, so emptying it is the whole job.
    if (isRoot(folder))
        return;
    const DWORD attributes = GetFileAttributesA(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        throwFileError("Cannot remove folder", folder, lastSystemError());
    clearReadOnly(folder, attributes);
    if (!RemoveDirectoryA(folder.c_str()))
        throwFileError("Cannot remove folder", folder, lastSystemError());
}

} // namespace

void RemoveTree(const std::string& path)
{
    const std::string native = nativePath(path);
    char full[32768];
    const DWORD length = GetFullPathNameA(native.c_str(), sizeof full, full, nullptr);
    if (length == 0 || length >= sizeof full)
        throwFileError("Cannot remove folder", native, lastSystemError());
    std::string folder(full, length);
    // Stops at three characters so that "C:\" keeps its backslash; "C:" alone would mean the
    // current folder on that drive.
    while (folder.size() > 3 && folder.ends_with('\\'))
        folder.pop_back();

    const DWORD attributes = GetFileAttributesA(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        throwFileError("Cannot remove folder", folder, lastSystemError());
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        removeLink(folder, attributes);
        return;
    }
    // No system call has failed at this point, so the error code is supplied by hand.
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        throwFileError("Cannot remove folder", folder, {ERROR_DIRECTORY, std::system_category()});
    // removeBranch appends "\*" itself, so the backslash left on a drive root goes: "C:\" is
    // passed as "C:" and searched as "C:\*".
    removeBranch(folder.ends_with('\\') ? folder.substr(0, folder.size() - 1) : folder);
}

} // namespace vk2l
