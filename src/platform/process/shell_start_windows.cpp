/*
 * Starts the program through ShellExecuteExW with the shell's own error boxes turned off, so a
 * failure reaches the caller as a LauncherError with the system's reason.
 */
#include "platform/process/shell_start.h"

#include "platform/errors/launcher_error.h"
#include "platform/paths/native_path.h"

#include <windows.h>
#include <shellapi.h>

namespace vk2l {

std::string gameRunner() { return {}; }

void shellOpen(const std::filesystem::path& program, const std::filesystem::path& workingFolder)
{
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"open";
    info.lpFile = program.c_str();
    info.lpDirectory = workingFolder.empty() ? nullptr : workingFolder.c_str();
    info.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&info)) {
        // Read before the message is put together, since later system calls could replace the last
        // error.
        const std::error_code error = lastSystemError();
        throw LauncherError("Cannot start \"" + pathText(program) + "\". " + systemErrorText(error), error);
    }
}

} // namespace vk2l
