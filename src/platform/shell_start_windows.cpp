/*
 * Starts a program through the Windows shell and turns a refusal into a LauncherError that carries
 * the system's error code.
 */
#include "platform/shell_start.h"

#include "platform/launcher_error.h"

#include <windows.h>
#include <shellapi.h>

namespace vk2l {

std::string gameRunner() { return {}; }

void shellOpen(const std::string& program, const std::string& workingFolder)
{
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteA(nullptr, "open", program.c_str(), nullptr, workingFolder.c_str(), SW_SHOWNORMAL));
    // ShellExecute reports success with any value above 32; the result is a status, not a usable
    // handle.
    if (result <= 32) {
        const std::error_code error(static_cast<int>(GetLastError()), std::system_category());
        throw LauncherError("Cannot start \"" + program + "\". " + systemErrorText(error), error);
    }
}

} // namespace vk2l
