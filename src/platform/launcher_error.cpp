/*
 * Turns the system's last error into a code, and a code into the text of a raised LauncherError.
 */
#include "platform/launcher_error.h"

#include <cerrno>

#ifdef _WIN32
#include <windows.h>
#endif

namespace vk2l {

// Call it directly after the failing call, since a later one can overwrite the value.
std::error_code lastSystemError()
{
#ifdef _WIN32
    return {static_cast<int>(GetLastError()), std::system_category()};
#else
    return {errno, std::system_category()};
#endif
}

std::string systemErrorText(std::error_code error)
{
    std::string text = error.message();
    // Windows' texts end in ".\r\n"; the launcher's messages add their own punctuation.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '.' || text.back() == ' '))
        text.pop_back();
    return text;
}

void throwFileError(const std::string& what, const std::string& path, std::error_code error)
{
    // Gives, for example: Cannot delete file "a.txt". Permission denied
    throw LauncherError(what + " \"" + path + "\". " + systemErrorText(error), error);
}

} // namespace vk2l
