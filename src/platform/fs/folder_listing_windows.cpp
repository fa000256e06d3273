/*
 * Lists a folder with one Windows search, whose data already holds attributes and sizes, so the
 * detail asked for makes no difference here. Entries are sorted afterwards, since the search order
 * depends on the file system.
 */
#include "platform/fs/folder_listing.h"

#include "platform/text/ascii_case.h"
#include "platform/errors/launcher_error.h"
#include "platform/paths/windows_path.h"
#include "platform/text/windows_text.h"

#include <algorithm>
#include <windows.h>

namespace vk2l {

std::vector<FolderEntry> listFolder(const std::filesystem::path& folder, ListDetail, std::error_code& error)
{
    error.clear();
    std::vector<FolderEntry> entries;
    WIN32_FIND_DATAW data;
    // FindExInfoBasic leaves out the short 8.3 names, and the large fetch gets more entries per
    // system call.
    const HANDLE search = FindFirstFileExW((systemPath(folder) + L"\\*").c_str(), FindExInfoBasic, &data,
                                           FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) {
        error = lastSystemError();
        return entries;
    }
    // The first entry is already in data, so the body runs before FindNextFileW.
    do {
        const std::wstring_view name = data.cFileName;
        if (name == L"." || name == L"..")
            continue;
        FolderEntry entry;
        entry.name = narrowText(name);
        // The FileAttribute bits have the same values as the Windows ones, so masking is enough:
        // 0x2021 becomes 0x21, read-only and archive.
        entry.attributes = data.dwFileAttributes & (faReadOnly | faHidden | faSysFile | faDirectory | faArchive);
        entry.kind = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::Folder
                   : (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) != 0  ? EntryKind::Other
                                                                            : EntryKind::File;
        // The high half is widened before the shift, as a 32-bit value cannot be shifted by 32.
        // High 1 and low 5 give 4294967301.
        if (entry.kind == EntryKind::File)
            entry.size = (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
        entries.push_back(std::move(entry));
    } while (FindNextFileW(search, &data));
    FindClose(search);
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return lessIgnoringCase(a.name, b.name); });
    return entries;
}

bool hiddenByName(std::string_view name)
{
    // Windows hides by an attribute that a new file does not have. Wine, though, reports every
    // name that begins with a dot as hidden, as Unix shows them; the game meets the same there.
    static const bool dotHides = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return dotHides && name.starts_with('.');
}

} // namespace vk2l
