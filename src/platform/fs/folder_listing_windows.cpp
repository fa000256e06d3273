#include "platform/fs/folder_listing.h"

#include "platform/text/ascii_case.h"
#include "platform/errors/launcher_error.h"
#include "platform/fs/unique_handle.h"
#include "platform/paths/windows_path.h"
#include "platform/text/windows_text.h"

#include <algorithm>
#include <memory>
#include <windows.h>

namespace vk2l {

namespace {

FolderEntry entryOf(const FILE_ID_BOTH_DIR_INFO& listed)
{
    FolderEntry entry;
    entry.name = narrowText(std::wstring_view(listed.FileName, listed.FileNameLength / sizeof(WCHAR)));
    const DWORD attributes = listed.FileAttributes;
    entry.attributes = attributes & (faReadOnly | faHidden | faSysFile | faDirectory | faArchive);
    entry.kind = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::Folder
               : (attributes & FILE_ATTRIBUTE_DEVICE) != 0  ? EntryKind::Other
                                                             : EntryKind::File;
    if (entry.kind == EntryKind::File)
        entry.size = static_cast<std::uint64_t>(listed.EndOfFile.QuadPart);
    if (entry.kind == EntryKind::Folder && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        entry.folderIndex = static_cast<std::uint64_t>(listed.FileId.QuadPart);
    return entry;
}

} // namespace

// The folder is read through its handle rather than FindFirstFileExW: the same entries, names,
// attributes and sizes, and each one's file index with them, which spares a walk opening every
// sub-folder to learn it (under Wine each such look costs as much as listing the folder).
std::vector<FolderEntry> listFolder(const std::filesystem::path& folder, ListDetail, std::error_code& error)
{
    error.clear();
    std::vector<FolderEntry> entries;
    const UniqueHandle handle(CreateFileW(systemPath(folder).c_str(), FILE_LIST_DIRECTORY | SYNCHRONIZE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                          OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!handle) {
        // A search below a folder that is not there finds no path, whichever component is missing.
        const DWORD reason = GetLastError();
        error = systemError(static_cast<int>(reason == ERROR_FILE_NOT_FOUND ? ERROR_PATH_NOT_FOUND : reason));
        return entries;
    }
    // 64 KiB is what the system hands over in one go at most; a big folder takes several calls.
    constexpr DWORD bufferSize = 64 * 1024;
    auto buffer = std::make_unique<std::uint64_t[]>(bufferSize / sizeof(std::uint64_t));
    for (FILE_INFO_BY_HANDLE_CLASS kind = FileIdBothDirectoryRestartInfo;; kind = FileIdBothDirectoryInfo) {
        if (GetFileInformationByHandleEx(handle.get(), kind, buffer.get(), bufferSize) == 0) {
            const DWORD reason = GetLastError();
            if (reason == ERROR_NO_MORE_FILES)
                break;
            // A file opened where a folder was named: what a search below it would have said.
            error = systemError(static_cast<int>(reason == ERROR_INVALID_PARAMETER ? ERROR_DIRECTORY : reason));
            entries.clear();
            return entries;
        }
        const auto* bytes = reinterpret_cast<const unsigned char*>(buffer.get());
        for (DWORD offset = 0;;) {
            const auto* listed = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(bytes + offset);
            const std::wstring_view name(listed->FileName, listed->FileNameLength / sizeof(WCHAR));
            if (name != L"." && name != L"..")
                entries.push_back(entryOf(*listed));
            if (listed->NextEntryOffset == 0)
                break;
            offset += listed->NextEntryOffset;
        }
    }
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
