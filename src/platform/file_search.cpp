/*
 * Finds the entries of one folder that match a wildcard and an attribute mask. The constructor
 * does all the work: it lists the folder, filters, sorts and closes the system handle, so next()
 * only steps through a snapshot and later changes on disk do not show. listFolder() has one form
 * per platform, and both yield the same kind of record.
 */
#include "platform/file_search.h"

#include "platform/ascii_case.h"
#include "platform/native_path.h"
#include "platform/wildcard.h"

#include <algorithm>

#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vk2l {

namespace {

#ifdef _WIN32

std::vector<SearchRec> listFolder(const std::string& folder)
{
    std::vector<SearchRec> entries;
    WIN32_FIND_DATAA data;
    const std::string pattern = (folder.empty() ? std::string(".") : folder) + "\\*";
    HANDLE search = FindFirstFileA(pattern.c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return entries;
    do {
        const std::string name = data.cFileName;
        if (name == "." || name == "..")
            continue;
        SearchRec rec;
        rec.Name = name;
        // Drops bits outside the launcher's set: a file marked only FILE_ATTRIBUTE_NORMAL (128)
        // gets 0.
        rec.Attr = data.dwFileAttributes & faAnyFile;
        // The size comes in two 32-bit halves; widening first keeps files of 4 GiB and more right.
        rec.Size = (std::uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        entries.push_back(std::move(rec));
    } while (FindNextFileA(search, &data));
    FindClose(search);
    return entries;
}

#else

std::vector<SearchRec> listFolder(const std::string& folder)
{
    std::vector<SearchRec> entries;
    const int folderFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return entries;
    // On success dir owns the descriptor and closedir() closes it; on failure it is still ours to
    // close. Until then it also serves the fstatat calls.
    DIR* dir = ::fdopendir(folderFd);
    if (dir == nullptr) {
        ::close(folderFd);
        return entries;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat info;
        // A symbolic link reports its target's type; a dangling one is a plain file.
        if (::fstatat(folderFd, entry->d_name, &info, 0) != 0 && ::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue; // vanished while listed
        SearchRec rec;
        rec.Name = std::string(name);
        if (S_ISDIR(info.st_mode))
            rec.Attr |= faDirectory;
        else
            rec.Size = static_cast<std::uint64_t>(info.st_size);
        if (name.front() == '.')
            rec.Attr |= faHidden;
        // Looks at the owner's write bit alone, not at whether this process may write.
        if ((info.st_mode & S_IWUSR) == 0)
            rec.Attr |= faReadOnly;
        entries.push_back(std::move(rec));
    }
    ::closedir(dir);
    return entries;
}

#endif

} // namespace

FileSearch::FileSearch(const std::string& pattern, std::uint32_t mask)
{
    const std::string native = nativePath(pattern);
    const std::string wildcard = lastComponent(native);
    const std::string folder = parentOf(native);

    // Only the folder is resolved; the wildcard is matched against names. An empty folder stays
    // empty, and listFolder() takes it as the current one.
    for (SearchRec& rec : listFolder(folder.empty() ? folder : toFileSystemPath(folder))) {
        if (passesAttributeMask(rec.Attr, mask) && matchesWildcard(rec.Name, wildcard))
            entries_.push_back(std::move(rec));
    }
    std::sort(entries_.begin(), entries_.end(),
              [](const SearchRec& a, const SearchRec& b) { return lessIgnoringCase(a.Name, b.Name); });
    valid_ = !entries_.empty();
}

bool FileSearch::next()
{
    // Adding 1 to current_ avoids the wrap that size() - 1 would give on an empty list. current_
    // stays put at the end, so rec() remains usable after a search that found something.
    if (!valid_ || current_ + 1 >= entries_.size()) {
        valid_ = false;
        return false;
    }
    ++current_;
    return true;
}

} // namespace vk2l
