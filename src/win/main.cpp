/*
 * Starts the launcher, or ends early when the command line only asks for an answer or SingleWindow
 * hands the start over. commandLine() turns the process's arguments into the value that decides
 * between these paths. Past the early exits the player and the window are built and started, a
 * list file given to this start is opened, and files from later starts are listened for while the
 * message loop runs.
 */
#include "launch/launcher_settings.h"
#include "win/command_line.h"
#include "win/launcher_window.h"
#include "win/single_window.h"
#include "win/win_player.h"
#include "win/window_thread.h"

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

vk2l::win::CommandLine commandLine()
{
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::wstring> words;
    // Argument 0 is the program itself. If the split fails, the word list stays empty.
    for (int i = 1; arguments != nullptr && i < count; ++i)
        words.emplace_back(arguments[i]);
    LocalFree(arguments);
    vk2l::win::CommandLine line = vk2l::win::readCommandLine(words);
    if (line.listFile)
        line.listFile = std::filesystem::absolute(*line.listFile);
    return line;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show)
{
    // Answered before anything else: no window, and nothing handed to a running one.
    const vk2l::win::CommandLine line = commandLine();
    if (line.ask != vk2l::win::CommandLine::Ask::Start) {
        vk2l::win::tellCommandLineAnswer(line);
        return line.exitCode();
    }
    // Has to come before the process creates its first window.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_TAB_CLASSES
                                                       | ICC_BAR_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    const auto& listFile = line.listFile;
    vk2l::win::SingleWindow single(vk2l::launcherKey());
    if (single.handOver(listFile))
        return 0;

    wchar_t program[MAX_PATH * 4];
    GetModuleFileNameW(nullptr, program, static_cast<DWORD>(std::size(program)));
    vk2l::win::WindowThread thread;
    vk2l::win::WinPlayer player(thread);
    vk2l::win::LauncherWindow window(player, std::filesystem::path(program));
    // The window takes the player in its constructor, so the player can be told the handle only
    // afterwards.
    player.setWindow(window.hwnd());

    window.startUp(show);
    if (listFile)
        window.openListFile(*listFile);
    single.listen([&window](const std::filesystem::path& file) {
        window.openListFile(file);
        SetForegroundWindow(window.hwnd());
    });
    const int code = vk2l::win::runMessageLoop(window);
    CoUninitialize();
    return code;
}
