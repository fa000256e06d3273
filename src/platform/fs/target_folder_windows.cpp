/*
 * Carries out the folder and file operations of a TargetFolder on Windows, by full paths rather
 * than open handles. Listing, making a folder and creating a file each start with checkNoLinks,
 * which walks the path below the root and remembers the levels that passed. Failures are raised
 * with the path built from root_.
 */
#include "platform/fs/target_folder_system.h"

#include "platform/fs/folder_listing.h"
#include "platform/errors/launcher_error.h"
#include "platform/paths/native_path.h"
#include "platform/paths/windows_path.h"

#include <unordered_set>
#include <windows.h>

namespace vk2l {

namespace fs = std::filesystem;

// Folders below the root that were checked not to be links: a junction can be planted without
// any rights, and a write through it would land outside the folder.
struct TargetFolder::System::Held {
    // Paths relative to the root, as spelled by the caller; only levels that passed every test are
    // entered.
    std::unordered_set<fs::path::string_type> checked;
};

// Requires an existing folder. The root itself may be a link; the link test applies to the levels
// below it.
TargetFolder::System::System(const fs::path& root) : root_(root), held_(std::make_unique<Held>())
{
    const DWORD attributes = GetFileAttributesW(systemPath(root).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        throwFileError("Cannot enter folder", root, lastSystemError());
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        throwFileError("Cannot enter folder", root, systemError(ERROR_DIRECTORY));
}

TargetFolder::System::~System() = default;

namespace {

// Goes from the top down, so a link is found before anything beneath it is looked at. After
// art\maps has passed, art\sound costs a single attribute query, for its last level.
void checkNoLinks(const fs::path& root, const fs::path& folder, std::unordered_set<fs::path::string_type>& checked)
{
    fs::path reached;
    for (const fs::path& part : folder) {
        reached /= part;
        if (checked.contains(reached.native()))
            continue;
        const DWORD attributes = GetFileAttributesW(systemPath(root / reached).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            throwFileError("Cannot create folder", root / reached, lastSystemError());
        // Comes before the folder test, because a junction also has the folder attribute and would
        // pass it.
        if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
            throwFileError("Cannot create folder", root / reached, "The folder is a link", systemError(ERROR_CANT_ACCESS_FILE));
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            throwFileError("Cannot create folder", root / reached, systemError(ERROR_DIRECTORY));
        checked.insert(reached.native());
    }
}

} // namespace

std::vector<std::string> TargetFolder::System::names(const fs::path& folder)
{
    checkNoLinks(root_, folder, held_->checked);
    std::error_code error;
    std::vector<std::string> found;
    for (FolderEntry& entry : listFolder(shown(folder), ListDetail::Names, error))
        found.push_back(std::move(entry.name));
    // A search that matches nothing ends in this code, so it counts as an empty folder instead of
    // a failure.
    if (error && error.value() != ERROR_FILE_NOT_FOUND)
        throwFileError("Cannot enter folder", shown(folder), error);
    return found;
}

bool TargetFolder::System::makeFolder(const fs::path& parent, const std::string& name)
{
    checkNoLinks(root_, parent, held_->checked);
    const fs::path path = shown(parent / pathFromText(name));
    if (CreateDirectoryW(systemPath(path).c_str(), nullptr))
        return true;
    // A plain file of that name gives this code as well; checkNoLinks then raises when the path is
    // used as a folder.
    if (GetLastError() == ERROR_ALREADY_EXISTS)
        return false;
    throwFileError("Cannot create folder", path, lastSystemError());
}

FileStream TargetFolder::System::createFile(const fs::path& folder, const std::string& name, bool replacing)
{
    checkNoLinks(root_, folder, held_->checked);
    const fs::path path = shown(folder / pathFromText(name));
    const std::wstring system = systemPath(path);
    // The old file goes first, a read-only one too: whatever it is (a hard link to a file
    // elsewhere, a link), the contents go to a new file that nothing else shares.
    if (replacing) {
        const DWORD attributes = GetFileAttributesW(system.c_str());
        // INVALID_FILE_ATTRIBUTES has all bits set and would look read-only, so it is ruled out
        // first.
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
            SetFileAttributesW(system.c_str(), attributes & ~DWORD{FILE_ATTRIBUTE_READONLY});
        // DeleteFileW removes a file link itself, not its target. A file that has gone in the
        // meantime is no failure.
        if (!DeleteFileW(system.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND)
            throwFileError("Cannot create file", path, lastSystemError());
    }
    return FileStream::createExclusive(path, 0666);
}

} // namespace vk2l
