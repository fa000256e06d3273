/*
 * Turns slashes into backslashes, lets Windows make the path absolute, then adds the long-path
 * prefix; a path that already has the prefix skips the last two steps.
 */
#include "platform/paths/windows_path.h"

#include <windows.h>

namespace vk2l {

std::wstring systemPath(const std::filesystem::path& path)
{
    std::wstring native = path.empty() ? std::wstring(L".") : path.native();
    for (wchar_t& c : native) {
        if (c == L'/')
            c = L'\\';
    }
    if (native.starts_with(L"\\\\?\\"))
        return native;
    std::wstring full(MAX_PATH, L'\0');
    DWORD length = GetFullPathNameW(native.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    // When the buffer is too small the call returns the size it needs, NUL included; on success it
    // returns the length without the NUL, which is below full.size().
    if (length >= full.size()) {
        full.resize(length);
        length = GetFullPathNameW(native.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    }
    if (length == 0 || length >= full.size())
        return native; // the call then fails with the system's own reason
    full.resize(length);
    if (full.starts_with(L"\\\\")) // a share: \\server\share becomes \\?\UNC\server\share
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

} // namespace vk2l
