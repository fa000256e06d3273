/*
 * Tells whether a file is held open against replacement, and by which programs. checkNotHeld()
 * tries an open and lets heldByAnotherProgram() sort the failure; programsHolding() asks the
 * Restart Manager in a session of its own. They share no state.
 */
#include "platform/fs/held_file.h"

#include "platform/errors/launcher_error.h"
#include "platform/fs/unique_handle.h"
#include "platform/paths/native_path.h"
#include "platform/paths/windows_path.h"
#include "platform/text/windows_text.h"

#include <windows.h>
#include <restartmanager.h>

namespace vk2l {

bool heldByAnotherProgram(std::error_code error)
{
    // The category counts too: the same number in another category is a different error.
    return error.category() == std::system_category()
        && (error.value() == ERROR_SHARING_VIOLATION || error.value() == ERROR_LOCK_VIOLATION
            || error.value() == ERROR_USER_MAPPED_FILE);
}

FileOpResult checkNotHeld(const std::filesystem::path& file)
{
    // Asking for DELETE clashes with a handle that does not share deletion; sharing all three
    // keeps mere readers and writers from failing the open.
    const UniqueHandle handle(CreateFileW(systemPath(resolveCase(file)).c_str(), DELETE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle) {
        const std::error_code error = lastSystemError();
        if (heldByAnotherProgram(error))
            return file_ops_detail::failure("Cannot replace file", file, error);
    }
    return file_ops_detail::success();
}

std::vector<std::string> programsHolding(const std::filesystem::path& file)
{
    DWORD session = 0;
    WCHAR key[CCH_RM_SESSION_KEY + 1] = {};
    if (RmStartSession(&session, 0, key) != ERROR_SUCCESS)
        return {};
    std::vector<std::string> names;
    // Kept in a variable because files holds only a pointer into it.
    const std::wstring path = systemPath(resolveCase(file));
    LPCWSTR files[] = {path.c_str()};
    if (RmRegisterResources(session, 1, files, 0, nullptr, 0, nullptr) == ERROR_SUCCESS) {
        UINT needed = 0;
        UINT count = 8;
        std::vector<RM_PROCESS_INFO> found(count);
        DWORD reasons = 0;
        DWORD listed = RmGetList(session, &needed, &count, found.data(), &reasons);
        // With 11 programs the first call, with room for 8, sets needed to 11 and the second has
        // room for them. Should still more turn up in between, it fails again and names stays
        // empty.
        if (listed == ERROR_MORE_DATA) {
            found.resize(needed);
            count = needed;
            listed = RmGetList(session, &needed, &count, found.data(), &reasons);
        }
        if (listed == ERROR_SUCCESS) {
            for (UINT i = 0; i < count && i < found.size(); ++i) {
                if (found[i].Process.dwProcessId != GetCurrentProcessId() && found[i].strAppName[0] != L'\0')
                    names.push_back(narrowText(found[i].strAppName));
            }
        }
    }
    RmEndSession(session);
    return names;
}

} // namespace vk2l
