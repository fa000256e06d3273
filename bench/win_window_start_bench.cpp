// The Windows window's start on a mod folder, under Wine: from the process's start to the window
// shown and painted with every mod listed, and the private memory then. Prints
// "SECONDS PRIVATE_KIB MODS".
//
//   vk2l_bench_win_window_start FOLDER   (FOLDER\mods, FOLDER\launcher; the settings key in
//                                         VK2L_REGISTRY_KEY)

#include "win/launcher_window.h"
#include "win/win_player.h"
#include "win/window_thread.h"

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <psapi.h>

#include <cstdio>
#include <filesystem>

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2) {
        std::fputs("usage: vk2l_bench_win_window_start FOLDER\n", stderr);
        return 2;
    }
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_TAB_CLASSES
                                                       | ICC_BAR_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const std::filesystem::path root = std::filesystem::absolute(argv[1]);
    vk2l::win::WindowThread thread;
    vk2l::win::WinPlayer player(thread);
    vk2l::win::LauncherWindow window(player, root / "launcher" / "vk2l.exe");
    player.setWindow(window.hwnd());
    window.startUp(SW_SHOWNORMAL);
    // Painted here and now: what the first WM_PAINT of every control draws.
    RedrawWindow(window.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);

    FILETIME created{}, exited{}, kernel{}, user{}, now{};
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    GetSystemTimeAsFileTime(&now);
    const auto ticks = [](const FILETIME& time) {
        return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    K32GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory);
    std::printf("%.3f %llu %d\n", static_cast<double>(ticks(now) - ticks(created)) / 1e7,
                static_cast<unsigned long long>(memory.PrivateUsage / 1024), window.modPage.modList.rowCount());
    return 0;
}
