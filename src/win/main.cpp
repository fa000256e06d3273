#include "win/launcher_window.h"
#include "win/win_player.h"
#include "win/window_thread.h"

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include <filesystem>
#include <optional>

namespace {

// One window per settings store: a later start hands its list file to the running window and ends.
const wchar_t handOverClass[] = L"VK2LHandOver";
constexpr ULONG_PTR listFileData = 0x564B324C; // "VK2L"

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
    // The store's key names the instance: two launchers on one store would fight over its lock.
    HANDLE single = CreateMutexW(nullptr, TRUE, L"Local\\VK2L-launcher-window");
    if (single != nullptr && GetLastError() == ERROR_ALREADY_EXISTS) {
        if (HWND running = FindWindowW(handOverClass, nullptr)) {
            if (listFile) {
                const std::wstring path = listFile->wstring();
                COPYDATASTRUCT data{listFileData, static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)),
                                    const_cast<wchar_t*>(path.c_str())};
                SendMessageW(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
            }
            return 0;
        }
    }

    wchar_t program[MAX_PATH * 4];
    GetModuleFileNameW(nullptr, program, static_cast<DWORD>(std::size(program)));
    vk2l::win::WindowThread thread;
    vk2l::win::WinPlayer player(thread);
    vk2l::win::LauncherWindow window(player, std::filesystem::path(program));
    player.setWindow(window.hwnd());

    // The hand-over window: a message-only window that takes the list file of a later start.
    static vk2l::win::LauncherWindow* receiver = &window;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = handOverClass;
    windowClass.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_COPYDATA) {
            const auto& data = *reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            if (data.dwData == listFileData && data.cbData >= sizeof(wchar_t)) {
                const std::filesystem::path file(static_cast<const wchar_t*>(data.lpData));
                // Loaded once the sender is answered: it is not kept waiting for the boxes.
                PostMessageW(hwnd, WM_APP + 1, 0, reinterpret_cast<LPARAM>(new std::filesystem::path(file)));
            }
            return TRUE;
        }
        if (message == WM_APP + 1) {
            std::unique_ptr<std::filesystem::path> file(reinterpret_cast<std::filesystem::path*>(lParam));
            receiver->openListFile(*file);
            SetForegroundWindow(receiver->hwnd());
            return 0;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    };
    RegisterClassExW(&windowClass);
    CreateWindowExW(0, handOverClass, L"", 0, 0, 0, 0, 0, nullptr, nullptr, windowClass.hInstance, nullptr);

    window.startUp(show);
    if (listFile)
        window.openListFile(*listFile);
    const int code = vk2l::win::runMessageLoop(window);
    CoUninitialize();
    return code;
}
