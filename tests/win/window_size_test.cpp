// The window's size and DPI: it cannot be made smaller than the form (the Qt window's minimum),
// and told of a new DPI it takes that DPI's font and lays every page out again at it, with
// nothing overlapping and every caption in its button.

#include "views/form_size.h"
#include "win/dpi.h"
#include "win/wide.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace vk2l::test {
namespace {

std::string windowClass(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return win::narrow(name);
}

bool isGroupBox(HWND window)
{
    return windowClass(window) == "Button" && (GetWindowLongPtrW(window, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

std::string nameOf(HWND window)
{
    wchar_t text[128] = {};
    GetWindowTextW(window, text, 128);
    std::ostringstream name;
    name << windowClass(window) << " " << GetDlgCtrlID(window) << " \"" << win::narrow(text) << "\"";
    return name.str();
}

RECT rectOnPage(HWND control, HWND page)
{
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// What the player would see wrong on a page: a control over another (a group box holds its
// controls), one out of the page, a push button whose caption does not fit it. The form stacks
// its check boxes 16 pixels apart and 17 high: a touch of a pixel or two (scaled) is its own.
std::vector<std::string> pageFaults(HWND page, UINT dpi)
{
    const LONG touch = MulDiv(2, static_cast<int>(dpi), 96);
    std::vector<HWND> shown;
    for (HWND child = GetWindow(page, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        if (IsWindowVisible(child) && !isGroupBox(child))
            shown.push_back(child);
    RECT client{};
    GetClientRect(page, &client);
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const RECT a = rectOnPage(shown[i], page);
        if (a.left < client.left || a.top < client.top || a.right > client.right || a.bottom > client.bottom)
            faults.push_back(nameOf(shown[i]) + " is not all on its page");
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const RECT b = rectOnPage(shown[j], page);
            RECT both{};
            if (IntersectRect(&both, &a, &b) && std::min(both.right - both.left, both.bottom - both.top) > touch)
                faults.push_back(nameOf(shown[i]) + " overlaps " + nameOf(shown[j]) + " by "
                                 + std::to_string(both.right - both.left) + "x" + std::to_string(both.bottom - both.top));
        }
        const LONG_PTR style = GetWindowLongPtrW(shown[i], GWL_STYLE);
        if (windowClass(shown[i]) == "Button" && (style & BS_TYPEMASK) <= BS_DEFPUSHBUTTON) {
            wchar_t caption[128] = {};
            const int length = GetWindowTextW(shown[i], caption, 128);
            HDC dc = GetDC(shown[i]);
            const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(shown[i], WM_GETFONT, 0, 0)));
            RECT text{};
            DrawTextW(dc, caption, length, &text, DT_CALCRECT | DT_SINGLELINE);
            SelectObject(dc, old);
            ReleaseDC(shown[i], dc);
            if (text.right - text.left > a.right - a.left || text.bottom - text.top > a.bottom - a.top)
                faults.push_back(nameOf(shown[i]) + "'s caption does not fit it");
        }
    }
    return faults;
}

LONG fontHeight(HWND control)
{
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
}

LONG messageFontHeight(UINT dpi)
{
    LOGFONTW font{};
    GetObjectW(win::messageFont(dpi), sizeof font, &font);
    return font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
}

SIZE clientSize(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    return {client.right - client.left, client.bottom - client.top};
}

class WindowSize : public ::testing::Test {
protected:
    void SetUp() override
    {
        launcher.installBackedUpGame(runner);
        for (const char* mod : {"Alpha", "Bravo"})
            launcher.root.write(std::string("Mods/[VK2L]") + mod + "/art/" + mod + ".tex", mod);
        window = &launcher.start();
    }
    void TearDown() override
    {
        launcher.close();
        launcher.player.verifyDone();
    }
    // Each page shown in turn, as its tab shows it, and what is wrong on it.
    std::vector<std::string> faultsOnEveryPage()
    {
        std::vector<std::string> faults;
        const HWND pages[] = {window->modPage.hwnd(), window->configurationPage->hwnd(), window->manualPage->hwnd()};
        for (int page = 0; page < 3; ++page) {
            window->pages.select(page);
            pumpMessages(0, window);
            for (const std::string& fault : pageFaults(pages[page], win::windowDpi(window->hwnd())))
                faults.push_back("page " + std::to_string(page + 1) + ": " + fault);
        }
        window->pages.select(0);
        return faults;
    }
    // The window made as small as a drag of its border could make it.
    SIZE smallestClient()
    {
        SetWindowPos(window->hwnd(), nullptr, 0, 0, 50, 50, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        pumpMessages(0, window);
        return clientSize(window->hwnd());
    }

    WindowFixture launcher;
    RecordedStart runner{launcher.root};
    win::LauncherWindow* window = nullptr;
};

TEST_F(WindowSize, TheWindowCannotBeMadeSmallerThanTheFormAndNothingOverlapsThere)
{
    const SIZE smallest = smallestClient();
    EXPECT_EQ(smallest.cx, formClientWidth);
    EXPECT_EQ(smallest.cy, formClientHeight);
    EXPECT_EQ(faultsOnEveryPage(), std::vector<std::string>{});
    // Larger again: the pages follow.
    SetWindowPos(window->hwnd(), nullptr, 0, 0, 980, 700, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    pumpMessages(0, window);
    EXPECT_GT(clientSize(window->modPage.modList.hwnd()).cy, 0);
    EXPECT_EQ(faultsOnEveryPage(), std::vector<std::string>{});
}

TEST_F(WindowSize, ANewDpiScalesTheFontsTheLayoutAndTheLeastSize)
{
    ASSERT_EQ(win::windowDpi(window->hwnd()), 96u) << "the test starts at 96 DPI";
    const LONG launchHeight96 = clientSize(window->modPage.launchButton.hwnd()).cy;
    for (const UINT dpi : {120u, 96u}) {
        SCOPED_TRACE("at " + std::to_string(dpi) + " DPI");
        // As the system tells a window moved to a screen of another DPI: its new DPI and the
        // place it suggests, the size scaled.
        RECT frame{};
        GetWindowRect(window->hwnd(), &frame);
        const UINT before = win::windowDpi(window->hwnd());
        const RECT suggested{frame.left, frame.top, frame.left + MulDiv(frame.right - frame.left, dpi, before),
                             frame.top + MulDiv(frame.bottom - frame.top, dpi, before)};
        SendMessageW(window->hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        pumpMessages(0, window);

        for (HWND control : {window->modPage.launchButton.hwnd(), window->modPage.modList.hwnd(),
                             window->pages.hwnd(), window->configurationPage->saveButton.hwnd(),
                             window->manualPage->loadManualButton.hwnd()})
            EXPECT_EQ(fontHeight(control), messageFontHeight(dpi)) << nameOf(control);
        // The buttons' row is 25 pixels high at 96 DPI.
        EXPECT_EQ(clientSize(window->modPage.launchButton.hwnd()).cy, MulDiv(launchHeight96, dpi, 96));
        EXPECT_EQ(faultsOnEveryPage(), std::vector<std::string>{});
        const SIZE smallest = smallestClient();
        EXPECT_EQ(smallest.cx, MulDiv(formClientWidth, dpi, 96));
        EXPECT_EQ(smallest.cy, MulDiv(formClientHeight, dpi, 96));
        EXPECT_EQ(faultsOnEveryPage(), std::vector<std::string>{});
    }
    if (messageFontHeight(120) == messageFontHeight(96))
        ADD_FAILURE() << "the system gives one font for both DPIs: the fonts' change was not seen";
}

} // namespace
} // namespace vk2l::test
