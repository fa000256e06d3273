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
#include <fstream>
#include <string>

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
    const auto mark = [](const char* what) {
        if (GetEnvironmentVariableW(L"VK2L_BENCH_STEPS", nullptr, 0) != 0) {
            FILETIME created{}, exited{}, kernel{}, user{}, now{};
            GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
            GetSystemTimeAsFileTime(&now);
            const auto t = [](const FILETIME& f) { return (static_cast<unsigned long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime; };
            std::fprintf(stderr, "%s: %.3f s\n", what, static_cast<double>(t(now) - t(created)) / 1e7);
        }
    };
    mark("main");
    vk2l::win::WindowThread thread;
    vk2l::win::WinPlayer player(thread);
    vk2l::win::LauncherWindow window(player, root / "launcher" / "vk2l.exe");
    player.setWindow(window.hwnd());
    mark("window made");
    window.startUp(SW_SHOWNORMAL);
    mark("started up");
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
    unsigned long long privateKib = memory.PrivateUsage / 1024;
    // Wine does not count a process's private bytes; the kernel does, for the process Wine runs
    // it in (Z: is the Linux root): its private pages, clean and dirty.
    if (privateKib == 0) {
        std::ifstream rollup("Z:\\proc\\self\\smaps_rollup");
        for (std::string line; std::getline(rollup, line);)
            if (line.rfind("Private_", 0) == 0)
                privateKib += std::stoull(line.substr(line.find(':') + 1));
    }
    std::printf("%.3f %llu %d\n", static_cast<double>(ticks(now) - ticks(created)) / 1e7,
                privateKib, window.modPage.modList.rowCount());
    return 0;
}
