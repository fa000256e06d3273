#include "cli/replace_process.h"

#include "platform/errors/launcher_error.h"
#include "platform/process/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <windows.h>

namespace vk2l::cli {

void replaceProcess(const std::vector<std::string>& command, const std::function<void()>& release)
{
    std::wstring commandLine = windowsCommandLine(command);
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    // No STARTUPINFO handles: the child inherits this console and these standard streams.
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        const std::error_code error = lastSystemError();
        throw LauncherError("Cannot run \"" + command.front() + "\". " + systemErrorText(error), error);
    }
    CloseHandle(process.hThread);
    if (release)
        release(); // the child exists: the game may run for hours, and other launchers may act meanwhile
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    std::exit(static_cast<int>(code));
}

} // namespace vk2l::cli
