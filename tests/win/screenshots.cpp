// vk2l_win_screenshots OUT MANUAL [screen]: pictures of the Windows window's three pages under
// Wine, taken from the display it runs on (Xvfb, with "screen") or drawn by the window into memory,
// on the sample game and mods after Backup, three mods ticked and one selected: OUT/windows-mod-launcher.png,
// windows-configuration.png, windows-manual.png. scripts/screenshots runs it for the README.

#include "launch/launcher_settings.h"
#include "platform/store/registry.h"
#include "sample_game.h"
#include "win/wide.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <wincodec.h>

#include <cstdio>
#include <cwchar>
#include <fstream>
#include <sstream>
#include <string_view>

namespace {

using namespace vk2l;

// Each window draws itself into the picture, then its children over it, bottom to top, each at
// its place: what a screen would show, without one.
void drawTree(HWND window, HDC dc, const RECT& root)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    SetViewportOrgEx(dc, rect.left - root.left, rect.top - root.top, nullptr);
    SendMessageW(window, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_NONCLIENT);
    POINT client{0, 0};
    ClientToScreen(window, &client);
    SetViewportOrgEx(dc, client.x - root.left, client.y - root.top, nullptr);
    RECT inside{};
    GetClientRect(window, &inside);
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, 0, 0, inside.right, inside.bottom);
    SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    RestoreDC(dc, saved);
    for (HWND child = GetWindow(GetWindow(window, GW_CHILD), GW_HWNDLAST); child != nullptr;
         child = GetWindow(child, GW_HWNDPREV)) {
        if (IsWindowVisible(child))
            drawTree(child, dc, root);
    }
}

// On a display, X's own picture of the window's area, by ImageMagick's import (Wine starts a
// Linux program as it starts a Windows one).
bool importFromDisplay(HWND window, const std::filesystem::path& file)
{
    RECT rect{};
    GetClientRect(window, &rect);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    wchar_t unixFile[1024] = {};
    const std::wstring name = file.wstring();
    // Z: is the root of the Linux file system in every Wine prefix.
    std::wstring path = name.size() > 2 && (name[0] == L'Z' || name[0] == L'z') && name[1] == L':' ? name.substr(2) : name;
    for (wchar_t& c : path)
        if (c == L'\\')
            c = L'/';
    swprintf(unixFile, 1024, L"Z:\\usr\\bin\\import -window root -crop %ldx%ld+%ld+%ld +repage %ls",
             rect.right - rect.left, rect.bottom - rect.top, rect.left, rect.top, path.c_str());
    // Wine does not pass on a Linux program's exit status: the picture is there or not.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, unixFile, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    WaitForSingleObject(process.hProcess, 30000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // ... and may say it ended before the picture is written.
    for (int i = 0; i < 200; ++i) {
        const auto before = std::filesystem::file_size(file, ignored);
        Sleep(50);
        if (!ignored && before > 0 && std::filesystem::file_size(file, ignored) == before)
            return true;
    }
    return false;
}

bool writePng(HWND window, const std::filesystem::path& file, bool fromScreen)
{
    if (fromScreen)
        return importFromDisplay(window, file);
    // The client area: the frame is the desktop's, which Wine's null driver does not draw.
    RECT rect{};
    GetClientRect(window, &rect);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    drawTree(window, memory, rect);
    const bool drawn = true;
    SelectObject(memory, old);
    bool written = false;
    IWICImagingFactory* factory = nullptr;
    IWICStream* stream = nullptr;
    IWICBitmapEncoder* encoder = nullptr;
    IWICBitmapFrameEncode* frame = nullptr;
    if (drawn && SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory)))
        && SUCCEEDED(factory->CreateStream(&stream))
        && SUCCEEDED(stream->InitializeFromFilename(file.wstring().c_str(), GENERIC_WRITE))
        && SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder))
        && SUCCEEDED(encoder->Initialize(stream, WICBitmapEncoderNoCache))
        && SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr)) && SUCCEEDED(frame->Initialize(nullptr))
        && SUCCEEDED(frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height)))) {
        WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGR;
        frame->SetPixelFormat(&format);
        written = SUCCEEDED(frame->WritePixels(static_cast<UINT>(height), static_cast<UINT>(width) * 4,
                                               static_cast<UINT>(width * height * 4), static_cast<BYTE*>(bits)))
               && SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
    }
    for (IUnknown* object : std::initializer_list<IUnknown*>{frame, encoder, stream, factory})
        if (object != nullptr)
            object->Release();
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return written;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3 || argc > 4) {
        std::fputs("vk2l_win_screenshots: give the folder for the pictures, the manual's file and, on a display, "
                   "\"screen\"\n", stderr);
        return 2;
    }
    const bool fromScreen = argc == 4 && std::wstring_view(argv[3]) == L"screen";
    const std::filesystem::path out = std::filesystem::absolute(argv[1]);
    std::ostringstream manual;
    manual << std::ifstream(std::filesystem::path(argv[2]), std::ios::binary).rdbuf();

    test::WindowFixture launcher;
    test::RecordedStart runner(launcher.root);
    launcher.installBackedUpGame(runner, true);
    sample::makeMods(launcher.modDir(), test::jpegBytes);
    launcher.root.write("Launcher/Manual/manual.html", manual.str());
    {
        TRegistry store;
        store.OpenKey(launcherKey(), true);
        store.WriteString(setting::Selectedmods, "Blue Skies\rCrimson Armour\r");
        store.WriteInteger(setting::LoadManual, 1);
    }
    launcher.player.expect(Player::Kind::Warning,
                           "Mod : Skin Pack Archive\r\n\\WORLD directory detected! \r\n"
                           "Is this a simple skin mod, no changes to the world or dialogue?\r\n"
                           "(Selecting yes will remove the directory from the mod)",
                           Player::Answer::No);
    win::LauncherWindow& window = launcher.start();
    test::tickMod(window, "Night Sky");
    test::tickMod(window, "Crimson Armour");
    test::tickMod(window, "Crimson Armour");
    // A few lines in the activity log: the list saved and read again.
    launcher.player.answerFile(launcher.root / "evening.vk2l").expectSuccess("MOD list exported.", false);
    window.onMenuCommand(win::ModLauncherPage::Savelist1);
    window.onMenuCommand(win::ModLauncherPage::Refresh1);
    test::pumpMessages(fromScreen ? 1500 : 0, &window); // the first paint on the display
    const char* names[] = {"windows-mod-launcher.png", "windows-configuration.png", "windows-manual.png"};
    int failed = 0;
    for (int page = 0; page < 3; ++page) {
        window.pages.select(page);
        if (page == 1)
            SetFocus(window.configurationPage->control(gameSettingIndex("ScrollBar2")));
        SetForegroundWindow(window.hwnd());
        RedrawWindow(window.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        test::pumpMessages(fromScreen ? 700 : 100, &window);
        if (!writePng(window.hwnd(), out / names[page], fromScreen)) {
            std::fprintf(stderr, "vk2l_win_screenshots: could not write %s\n", names[page]);
            ++failed;
        }
    }
    launcher.close();
    launcher.player.verifyDone();
    return failed == 0 && !::testing::Test::HasFailure() ? 0 : 1;
}
