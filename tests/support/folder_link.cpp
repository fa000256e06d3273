/*
 * Makes a folder link in the way each system offers. On Windows it creates an empty folder and
 * turns that into a mount point by sending a hand-built reparse buffer to DeviceIoControl.
 * Elsewhere one call makes a directory symlink.
 */
#include "support/folder_link.h"

#ifdef _WIN32
#include <cstring>
#include <vector>
#include <windows.h>
#include <winioctl.h>
#endif

namespace vk2l::test {

namespace fs = std::filesystem;

#ifdef _WIN32

bool makeFolderLink(const fs::path& target, const fs::path& link)
{
    std::error_code error;
    // create_directory also returns false when the folder is already there, so an existing folder
    // is never converted.
    if (!fs::create_directory(link, error))
        return false;
    // CreateFileW opens a folder only with backup semantics, and the reparse flag opens the link
    // itself and not its target.
    const HANDLE folder = CreateFileW(link.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (folder == INVALID_HANDLE_VALUE)
        return false;
    // A mount point's data: the target in the NT form "\??\C:\...", then its printed form.
    const std::wstring substitute = L"\\??\\" + fs::absolute(target).make_preferred().wstring();
    const std::wstring printed = fs::absolute(target).make_preferred().wstring();
    const std::size_t pathBytes = (substitute.size() + 1 + printed.size() + 1) * sizeof(wchar_t);
    std::vector<unsigned char> buffer(8 + 8 + pathBytes);
    auto word = [&](std::size_t at, std::uint32_t value, std::size_t size) { std::memcpy(&buffer[at], &value, size); };
    word(0, IO_REPARSE_TAG_MOUNT_POINT, 4);
    word(4, static_cast<std::uint32_t>(8 + pathBytes), 2);                            // data length
    word(8, 0, 2);                                                                    // substitute at
    word(10, static_cast<std::uint32_t>(substitute.size() * sizeof(wchar_t)), 2);     // its length
    // Lengths leave out the closing zero but the offset steps over it: a substitute of 10 two-byte
    // characters has length 20, and the printed form starts at 22.
    word(12, static_cast<std::uint32_t>((substitute.size() + 1) * sizeof(wchar_t)), 2); // printed at
    word(14, static_cast<std::uint32_t>(printed.size() * sizeof(wchar_t)), 2);        // its length
    std::memcpy(&buffer[16], substitute.c_str(), (substitute.size() + 1) * sizeof(wchar_t));
    std::memcpy(&buffer[16 + (substitute.size() + 1) * sizeof(wchar_t)], printed.c_str(), (printed.size() + 1) * sizeof(wchar_t));
    DWORD returned = 0;
    const bool made = DeviceIoControl(folder, FSCTL_SET_REPARSE_POINT, buffer.data(), static_cast<DWORD>(buffer.size()),
                                      nullptr, 0, &returned, nullptr) != 0;
    CloseHandle(folder);
    // Otherwise an ordinary empty folder would stay behind under the link's name.
    if (!made)
        fs::remove(link, error);
    return made;
}

#else

bool makeFolderLink(const fs::path& target, const fs::path& link)
{
    // The target is stored as given, so a relative one is resolved from the link's own folder, not
    // the current one.
    std::error_code error;
    fs::create_directory_symlink(target, link, error);
    return !error;
}

#endif

} // namespace vk2l::test
