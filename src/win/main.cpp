#include "launch/launcher_settings.h"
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

namespace {

std::optional<std::filesystem::path> listFileArgument()
{
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::optional<std::filesystem::path> file;
    if (arguments != nullptr && count > 1)
        file = std::filesystem::absolute(std::filesystem::path(arguments[1]));
    LocalFree(arguments);
    return file;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show)
{
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_TAB_CLASSES
                                                       | ICC_BAR_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    const auto listFile = listFileArgument();
    vk2l::win::SingleWindow single(vk2l::launcherKey());
    if (single.handOver(listFile))
        return 0;

    wchar_t program[MAX_PATH * 4];
    GetModuleFileNameW(nullptr, program, static_cast<DWORD>(std::size(program)));
    vk2l::win::WindowThread thread;
    vk2l::win::WinPlayer player(thread);
    vk2l::win::LauncherWindow window(player, std::filesystem::path(program));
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
