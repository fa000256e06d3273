#include "platform/fs/leftover_files.h"

#include "platform/fs/atomic_file.h"
#include "platform/fs/folder_listing.h"
#include "platform/paths/native_path.h"

#include <charconv>

namespace vk2l {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view installPrefix = ".vk2l-install-";

// ".vk2l-install-<process>-<n>" exactly: the folder aside that a replacing install makes
// ("...-replaced") may hold the player's old mod and is never taken for a leftover.
bool isInstallFolderName(std::string_view name)
{
    if (!name.starts_with(installPrefix))
        return false;
    name.remove_prefix(installPrefix.size());
    unsigned long process = 0, serial = 0;
    const char* end = name.data() + name.size();
    const auto [dash, error] = std::from_chars(name.data(), end, process);
    if (error != std::errc() || dash == name.data() || dash == end || *dash != '-')
        return false;
    const auto [last, serialError] = std::from_chars(dash + 1, end, serial);
    return serialError == std::errc() && last == end && last != dash + 1;
}

std::uint64_t bytesBelow(const fs::path& folder)
{
    std::uint64_t bytes = 0;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        std::error_code unsized;
        if (it->is_regular_file(unsized) && !it->is_symlink(unsized)) {
            const std::uintmax_t size = it->file_size(unsized);
            bytes += unsized ? 0 : size;
        }
    }
    return bytes;
}

bool isCandidate(const fs::path& folder, const FolderEntry& entry, bool& isFolder)
{
    isFolder = entry.kind == EntryKind::Folder;
    if (isFolder)
        return isInstallFolderName(entry.name);
    if (entry.kind != EntryKind::File)
        return false;
    if (atomic_file_detail::temporaryOwner(entry.name))
        return true;
    // The old target put aside goes only once the target is back: until then it is the file.
    const auto target = atomic_file_detail::replacedTarget(entry.name);
    std::error_code unknown;
    return target && fs::is_regular_file(folder / pathFromText(*target), unknown);
}

} // namespace

LeftoverFile leftoverAt(const fs::path& path)
{
    LeftoverFile file;
    file.path = path;
    std::error_code unknown;
    file.folder = fs::is_directory(fs::symlink_status(path, unknown));
    const std::uintmax_t size = file.folder ? bytesBelow(path) : fs::file_size(path, unknown);
    file.bytes = unknown ? 0 : size;
    return file;
}

bool isLauncherTemporaryName(std::string_view name)
{
    return isInstallFolderName(name) || atomic_file_detail::temporaryOwner(name) || atomic_file_detail::replacedTarget(name);
}

namespace {

// Each name of the launcher's temporary naming in folder that may be a leftover, as a listing:
// its path and kind; the size and the writer's hold are the caller's to find.
template <typename Visit>
void forEachCandidate(const fs::path& folder, Visit visit)
{
    if (folder.empty())
        return;
    std::error_code unlisted;
    for (const FolderEntry& entry : listFolder(folder, ListDetail::Kinds, unlisted)) {
        bool isFolder = false;
        if (!isCandidate(folder, entry, isFolder))
            continue;
        LeftoverFile file;
        file.path = folder / pathFromText(entry.name);
        file.folder = isFolder;
        visit(std::move(file));
    }
}

} // namespace

std::vector<LeftoverFile> findLauncherTemporaries(const fs::path& folder)
{
    std::vector<LeftoverFile> found;
    forEachCandidate(folder, [&](LeftoverFile file) {
        std::error_code unsized;
        file.bytes = file.folder ? bytesBelow(file.path) : fs::file_size(file.path, unsized);
        if (unsized)
            file.bytes = 0;
        file.inUse = leftover_detail::heldByWriter(file.path, file.folder);
        found.push_back(std::move(file));
    });
    return found;
}

std::vector<LeftoverFile> removeLeftoverTemporaries(const fs::path& folder)
{
    std::vector<LeftoverFile> removed;
    forEachCandidate(folder, [&](LeftoverFile file) {
        std::error_code unsized;
        file.bytes = file.folder ? 0 : fs::file_size(file.path, unsized);
        if (leftover_detail::removeUnlessHeld(file.path, file.folder))
            removed.push_back(std::move(file));
    });
    return removed;
}

} // namespace vk2l
