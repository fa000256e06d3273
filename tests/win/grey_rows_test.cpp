// A ticked mod that wins no file is drawn grey in the Windows window's list, and readable: its
// pixels, drawn by the list itself, keep a contrast of at least 4.5:1 against the row's background
// whether the row is selected (list focused or not) or not, and stay unlike the other rows' text.

#include "launch/launcher_settings.h"
#include "platform/store/registry.h"
#include "views/text_contrast.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <map>

namespace vk2l {
void PrintTo(const Rgb& colour, std::ostream* out)
{
    *out << "rgb(" << colour.red << ", " << colour.green << ", " << colour.blue << ")";
}
} // namespace vk2l

namespace vk2l::test {
namespace {

Rgb rgbOf(COLORREF colour) { return {GetRValue(colour), GetGValue(colour), GetBValue(colour)}; }

struct RowColours {
    Rgb background; // the colour most of the row's label has
    Rgb text;       // the pixel that stands out most from it
};

// The row's label as the list paints it, into a bitmap of our own.
RowColours drawnColours(HWND list, int row)
{
    RECT client{};
    GetClientRect(list, &client);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), client.right, -client.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    HGDIOBJ before = SelectObject(dc, bitmap);
    SendMessageW(list, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    GdiFlush();
    RECT label{LVIR_LABEL, 0, 0, 0};
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&label));
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    std::map<std::uint32_t, int> counts;
    for (int y = std::max(0L, label.top); y < std::min(client.bottom, label.bottom); ++y)
        for (int x = std::max(0L, label.left); x < std::min(client.right, label.right); ++x)
            ++counts[pixels[y * client.right + x] & 0xFFFFFF];
    const auto rgb = [](std::uint32_t p) { return Rgb{int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)}; };
    RowColours colours{};
    int most = 0;
    for (const auto& [pixel, count] : counts)
        if (count > most) {
            most = count;
            colours.background = rgb(pixel);
        }
    double farthest = 0;
    for (const auto& [pixel, count] : counts)
        if (const double contrast = contrastRatio(rgb(pixel), colours.background); contrast > farthest) {
            farthest = contrast;
            colours.text = rgb(pixel);
        }
    SelectObject(dc, before);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return colours;
}

TEST(GreyRows, AModThatWinsNoFileIsGreyAndReadableSelectedOrNot)
{
    WindowFixture launcher;
    for (const char* mod : {"[VK2L]Bar", "[VK2L]Foo"})
        launcher.root.write(std::string("Mods/") + mod + "/art/sky.tex", mod); // Foo, later, wins it
    {
        TRegistry store;
        store.OpenKey(launcherKey(), true);
        store.WriteString(setting::MODDir, launcher.modDir().string());
        store.WriteString(setting::Selectedmods, "Bar\rFoo\r");
    }
    win::LauncherWindow& window = launcher.start();
    win::ListView& list = window.modPage.modList;
    ASSERT_EQ(list.rowCount(), 2);
    const int bar = list.rowOf(0);
    const int foo = list.rowOf(1);

    const struct {
        const char* what;
        int selected;
        bool focused;
        int background;
    } cases[] = {
        {"selected, the list focused", bar, true, COLOR_HIGHLIGHT},
        {"selected, the focus elsewhere", bar, false, COLOR_BTNFACE},
        {"not selected", foo, true, COLOR_WINDOW},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        list.setCurrentRow(c.selected);
        SetFocus(c.focused ? list.hwnd() : window.modPage.filterEdit.hwnd());
        pumpMessages(0, &window);
        const RowColours grey = drawnColours(list.hwnd(), bar);
        EXPECT_EQ(grey.background, rgbOf(GetSysColor(c.background)));
        EXPECT_GE(contrastRatio(grey.text, grey.background), readableContrast);
        // Still marked: not the text colour the list gives every other row there.
        const int usual = c.background == COLOR_HIGHLIGHT ? COLOR_HIGHLIGHTTEXT
                        : c.background == COLOR_BTNFACE   ? COLOR_BTNTEXT
                                                          : COLOR_WINDOWTEXT;
        EXPECT_NE(grey.text, rgbOf(GetSysColor(usual)));
    }
    launcher.close();
}

} // namespace
} // namespace vk2l::test
