// vk2l-window-probe [SECONDS]: waits for the launcher's window to be on the screen and says what
// it shows (its caption, its size, its tabs), for the Windows package's check; 1 when no window
// came. Not shipped.

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>

namespace {

struct Found {
    HWND window = nullptr;
};

BOOL CALLBACK lookAt(HWND window, LPARAM found)
{
    wchar_t kind[64] = {};
    wchar_t title[256] = {};
    GetClassNameW(window, kind, 64);
    GetWindowTextW(window, title, 256);
    if (wcscmp(kind, L"VK2LPane") == 0 && wcsncmp(title, L"Velkaranth 2 MOD Launcher", 25) == 0 && IsWindowVisible(window)) {
        reinterpret_cast<Found*>(found)->window = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const int seconds = argc > 1 ? _wtoi(argv[1]) : 30;
    Found found;
    for (int i = 0; i < seconds * 10 && found.window == nullptr; ++i) {
        EnumWindows(lookAt, reinterpret_cast<LPARAM>(&found));
        if (found.window == nullptr)
            Sleep(100);
    }
    if (found.window == nullptr) {
        std::fputs("vk2l-window-probe: no launcher window appeared\n", stderr);
        return 1;
    }
    wchar_t title[256] = {};
    GetWindowTextW(found.window, title, 256);
    RECT rect{};
    GetClientRect(found.window, &rect);
    std::printf("window: \"%ls\", %ldx%ld", title, rect.right, rect.bottom);
    if (HWND tabs = FindWindowExW(found.window, nullptr, WC_TABCONTROLW, nullptr)) {
        const int count = static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
        std::printf(", %d tabs", count);
    }
    std::printf("\n");
    return 0;
}
