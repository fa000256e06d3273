// What a player must find without being told, in the Windows window: the forced rebuild in the
// list's menu, a focus frame one sees at once, Escape clearing the filter, a count that says what
// the filter shows, one-line rows in the Files view, and the list files used last.

#include "launch/launcher_settings.h"
#include "launch/stored_settings.h"
#include "mods/mod_list_file.h"
#include "platform/fs/file_ops.h"
#include "views/focus_mark.h"
#include "views/window_texts.h"
#include "win/dpi.h"
#include "win/wide.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace vk2l::test {
namespace {

namespace fs = std::filesystem;
using Page = win::ModLauncherPage;

const std::string firstRunWarning = "This is the first time you run the Launcher.\r\n"
                                    "Please set your VK2 and MOD dirs and hit the backup button NOW.";

struct MenuEntry {
    std::string text;
    UINT id = 0;
    bool enabled = false;
    HMENU submenu = nullptr;
};

std::vector<MenuEntry> entriesOf(HMENU menu)
{
    std::vector<MenuEntry> entries;
    for (int k = 0; k < GetMenuItemCount(menu); ++k) {
        wchar_t text[512] = {};
        MENUITEMINFOW item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_ID | MIIM_STATE | MIIM_SUBMENU | MIIM_STRING | MIIM_FTYPE;
        item.dwTypeData = text;
        item.cch = 512;
        GetMenuItemInfoW(menu, static_cast<UINT>(k), TRUE, &item);
        if ((item.fType & MFT_SEPARATOR) != 0)
            continue;
        entries.push_back({win::narrow(text), item.wID, (item.fState & MFS_GRAYED) == 0, item.hSubMenu});
    }
    return entries;
}

// The width of text in a control's font, and the room inside the control.
LONG textWidth(HWND control, const std::string& text)
{
    HDC dc = GetDC(control);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    const std::wstring wide = win::wide(text);
    SIZE size{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return size.cx;
}

LONG clientWidth(HWND control)
{
    RECT room{};
    GetClientRect(control, &room);
    return room.right;
}

class FindableTest : public FourModsWindowTest {
protected:

    // The list's menu as the menu key opens it on the list; the player chooses the entry of that
    // caption (in "Recent lists" when sub is given), or nothing. What the menu held comes back.
    std::vector<MenuEntry> chooseFromMenu(const std::string& caption = {}, bool inRecent = false)
    {
        std::vector<MenuEntry> shown;
        recentShown.clear();
        window->modPage.chooseFromMenu = [&](HMENU menu) -> int {
            shown = entriesOf(menu);
            int chosen = 0;
            for (const MenuEntry& entry : shown) {
                if (entry.submenu != nullptr) {
                    recentShown = entriesOf(entry.submenu);
                    for (const MenuEntry& recent : recentShown)
                        if (inRecent && recent.text == caption && recent.enabled && entry.enabled)
                            chosen = static_cast<int>(recent.id);
                }
                if (!inRecent && entry.text == caption && entry.enabled)
                    chosen = static_cast<int>(entry.id);
            }
            return chosen;
        };
        window->modPage.modList.focus();
        pressKey(*window, VK_APPS);
        window->modPage.chooseFromMenu = nullptr;
        return shown;
    }
    static const MenuEntry* entry(const std::vector<MenuEntry>& entries, const std::string& text)
    {
        for (const MenuEntry& e : entries)
            if (e.text == text)
                return &e;
        return nullptr;
    }
    std::vector<std::string> recentCaptions()
    {
        chooseFromMenu();
        std::vector<std::string> captions;
        for (const MenuEntry& e : recentShown)
            captions.push_back(e.text);
        return captions;
    }

    std::vector<MenuEntry> recentShown;
};

TEST_F(FindableTest, RebuildAndLaunchInTheMenuIsShiftLaunchAndIsThereWhenLaunchIs)
{
    tickMod(*window, "Alpha");
    click(window->modPage.launchButton.hwnd());
    EXPECT_NE(runner.record(), "");
    runner.forget();
    const fs::path archive = launcher.gameDir() / "W32ENSND.POD";
    click(window->modPage.launchButton.hwnd());
    EXPECT_NE(lastLogLine(*window).find("archive up to date"), std::string::npos) << "Launch! kept the archive";
    runner.forget();
    const std::size_t before = logLines(*window).size();
    const std::optional<FileIdentity> written = fileIdentity(archive); // the new one is made beside it

    const std::vector<MenuEntry> menu = chooseFromMenu(texts::rebuildAndLaunchItem);
    ASSERT_FALSE(menu.empty());
    EXPECT_EQ(menu.back().text, texts::rebuildAndLaunchItem) << "the last entry";
    EXPECT_TRUE(menu.back().enabled);
    EXPECT_NE(runner.record(), "") << "the game was not started";
    const std::vector<std::string> lines = logLines(*window);
    std::string said;
    for (std::size_t k = before; k < lines.size(); ++k)
        said += (said.empty() ? "" : "\n") + lines[k];
    EXPECT_EQ(said.rfind("Game started: morva2.exe, 1 mod, archive ", 0), 0u) << said;
    EXPECT_EQ(said.find("archive up to date"), std::string::npos) << "rebuilt, as Shift+Launch! does: " << said;
    EXPECT_NE(fileIdentity(archive), written) << "a new archive";
    runner.forget();

    // Where Launch! is off, so is the entry, and choosing it starts nothing.
    launcher.close();
    WindowFixture noGame;
    noGame.player.expectWarning(firstRunWarning);
    win::LauncherWindow& fresh = noGame.start();
    ASSERT_FALSE(fresh.modPage.launchButton.enabled());
    window = &fresh;
    const std::vector<MenuEntry> off = chooseFromMenu(texts::rebuildAndLaunchItem);
    ASSERT_NE(entry(off, texts::rebuildAndLaunchItem), nullptr);
    EXPECT_FALSE(entry(off, texts::rebuildAndLaunchItem)->enabled);
    fresh.onMenuCommand(Page::RebuildAndLaunch);
    EXPECT_EQ(runner.record(), "");
    noGame.close();
    noGame.player.verifyDone();
}

TEST_F(FindableTest, TheCountSaysHowManyRowsTheFilterShowsAndEscapeClearsTheFilter)
{
    tickMod(*window, "Alpha");
    win::Edit& filter = window->modPage.filterEdit;
    const struct {
        const wchar_t* filter;
        const char* count;
    } cases[] = {
        {L"", "1 of 4 ticked"}, {L"ha", "1 of 4 ticked, 2 shown"}, {L"A", "1 of 4 ticked, 4 shown"},
        {L"zzz", "1 of 4 ticked, 0 shown"},
    };
    for (const auto& c : cases) {
        SetWindowTextW(filter.hwnd(), c.filter);
        EXPECT_EQ(window->modPage.tickedCountLabel.text(), c.count) << win::narrow(c.filter);
    }
    SetWindowTextW(filter.hwnd(), L"ha");
    tickMod(*window, "Charlie");
    EXPECT_EQ(window->modPage.tickedCountLabel.text(), "2 of 4 ticked, 2 shown");
    // The count fits its label while filtered, and unfiltered the filter's cue fits the filter.
    EXPECT_LE(textWidth(window->modPage.tickedCountLabel.hwnd(), window->modPage.tickedCountLabel.text()),
              clientWidth(window->modPage.tickedCountLabel.hwnd()));

    SetWindowTextW(filter.hwnd(), L"");
    EXPECT_LE(textWidth(filter.hwnd(), texts::modFilterPlaceholder), clientWidth(filter.hwnd()));
    SetWindowTextW(filter.hwnd(), L"ha");

    // Escape in the filter, through the window's keys: the text goes, the rows come back.
    filter.focus();
    pressKey(*window, VK_ESCAPE);
    EXPECT_EQ(filter.text(), "");
    EXPECT_EQ(window->modPage.modList.rowCount(), 4);
    EXPECT_EQ(window->modPage.tickedCountLabel.text(), "2 of 4 ticked");
    EXPECT_EQ(GetFocus(), filter.hwnd());
    // In the empty filter it is the dialog manager's again: nothing closes, nothing moves.
    pressKey(*window, VK_ESCAPE);
    EXPECT_TRUE(IsWindowVisible(window->hwnd()));
    EXPECT_EQ(GetFocus(), filter.hwnd());
    EXPECT_EQ(window->modPage.modList.rowCount(), 4);
}

// The window's pixels as the screen would show them: its client area.
struct Picture {
    explicit Picture(HWND window)
    {
        RECT client{};
        GetClientRect(window, &client);
        width = client.right;
        height = client.bottom;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        HDC screen = GetDC(nullptr);
        memory = CreateCompatibleDC(screen);
        void* data = nullptr;
        bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &data, nullptr, 0);
        ReleaseDC(nullptr, screen);
        old = SelectObject(memory, bitmap);
        // What the window painted (after its WM_PAINT: the frame follows the focus only if the
        // parent was told to paint again), copied from its DC. A top-level window's surface
        // under Wine's null driver leaves its right edge out: that one prints itself instead.
        if (GetParent(window) != nullptr) {
            HDC source = GetDC(window);
            BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY);
            ReleaseDC(window, source);
        } else {
            PrintWindow(window, memory, PW_CLIENTONLY);
        }
        bits = static_cast<const std::uint32_t*>(data);
    }
    ~Picture()
    {
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
    }
    // The colour at a point of the client area, as COLORREF; none outside it.
    std::optional<COLORREF> at(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return std::nullopt;
        const std::uint32_t pixel = bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
        return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    }
    int width = 0, height = 0;
    HDC memory = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    const std::uint32_t* bits = nullptr;
};

TEST_F(FindableTest, TheFocusedControlHasATwoPixelFrameInTheHighlightColour)
{
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    ASSERT_NE(highlight, GetSysColor(COLOR_BTNFACE));
    // The cues are on from the start, not only after a key.
    EXPECT_EQ(SendMessageW(window->modPage.launchButton.hwnd(), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS, 0);
    win::ModLauncherPage& page = window->modPage;
    // The configuration page's first combo box and first track bar.
    HWND combo = nullptr, bar = nullptr;
    for (std::size_t row = 0; row < gameSettingCount; ++row) {
        wchar_t kind[32] = {};
        GetClassNameW(window->configurationPage->control(row), kind, 32);
        if (combo == nullptr && lstrcmpiW(kind, WC_COMBOBOXW) == 0)
            combo = window->configurationPage->control(row);
        if (bar == nullptr && lstrcmpiW(kind, TRACKBAR_CLASSW) == 0)
            bar = window->configurationPage->control(row);
    }
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(bar, nullptr);
    const struct {
        int page;
        HWND control;
    } controls[] = {{0, page.modList.hwnd()},      {0, page.filterEdit.hwnd()},      {0, page.launchButton.hwnd()},
                    {0, page.noTagsBox.hwnd()},    {0, page.setModDirButton.hwnd()}, {0, page.readmePanel.hwnd()},
                    {0, page.filesButton.hwnd()},  {1, combo},                       {1, bar},
                    {1, window->configurationPage->saveButton.hwnd()},               {0, window->pages.hwnd()}};
    const int width = win::scaled(focusMarkPixels, win::windowDpi(window->hwnd()));
    HWND before = nullptr;
    for (const auto& [pageIndex, control] : controls) {
        SCOPED_TRACE(GetDlgCtrlID(control));
        window->pages.select(pageIndex);
        SetFocus(control);
        pumpMessages(30, window);
        ASSERT_TRUE(GetFocus() == control || IsChild(control, GetFocus())) << "a combo box's edit has it";
        HWND parent = GetParent(control);
        RECT rect{};
        GetWindowRect(control, &rect);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
        const Picture picture(parent);
        const int middle = (rect.top + rect.bottom) / 2;
        const int centre = (rect.left + rect.right) / 2;
        for (int step = 1; step <= width; ++step) {
            EXPECT_EQ(picture.at(rect.left - step, middle), highlight) << "left, " << step;
            EXPECT_EQ(picture.at(rect.right - 1 + step, middle), highlight) << "right, " << step;
            EXPECT_EQ(picture.at(centre, rect.top - step), highlight) << "top, " << step;
            EXPECT_EQ(picture.at(centre, rect.bottom - 1 + step), highlight) << "bottom, " << step;
        }
        EXPECT_NE(picture.at(rect.left - width - 1, middle), highlight) << "no wider";
        // The control that had the focus has lost its frame.
        if (before != nullptr && GetParent(before) == parent) {
            RECT was{};
            GetWindowRect(before, &was);
            MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&was), 2);
            EXPECT_NE(picture.at(was.left - 1, (was.top + was.bottom) / 2), highlight) << "left on the one before";
        }
        before = control;
    }
}

TEST_F(FindableTest, TheFilesViewsRowsAreOneLineHigh)
{
    tickMod(*window, "Alpha");
    tickMod(*window, "Bravo");
    bool seen = false;
    window->filesShown = [&](win::FilesView& view) {
        seen = true;
        HWND table = view.table.hwnd();
        ASSERT_EQ(view.table.rowCount(), 2);
        RECT row{};
        ASSERT_TRUE(ListView_GetItemRect(table, 0, &row, LVIR_BOUNDS));
        HDC dc = GetDC(table);
        const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(table, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, old);
        ReleaseDC(table, dc);
        EXPECT_GE(row.bottom - row.top, metrics.tmHeight);
        EXPECT_LT(row.bottom - row.top, 2 * metrics.tmHeight) << "a row of " << row.bottom - row.top << " px";
        PostMessageW(view.filterEdit.hwnd(), WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    };
    click(window->modPage.filesButton.hwnd());
    window->filesShown = nullptr;
    EXPECT_TRUE(seen);
}

TEST_F(FindableTest, RecentListsKeepTheLastFiveNewestFirstAcrossARestartAndLoadAsLoadListDoes)
{
    const fs::path folder = launcher.root / "lists";
    fs::create_directories(folder);
    const auto caption = [&](std::size_t k, const char* name) { return "&" + std::to_string(k) + " " + (folder / name).string(); };
    EXPECT_FALSE(entry(chooseFromMenu(), texts::recentListsItem)->enabled) << "none yet";

    // Six saved through the menu; the same file again in another letter case is the same file.
    tickMod(*window, "Alpha");
    for (const char* name : {"a.vk2l", "b.vk2l", "c.vk2l", "d.vk2l", "e.vk2l", "f.vk2l", "B.VK2L"}) {
        launcher.player.answerFile(folder / name).expectInformation(texts::listExported);
        chooseFromMenu(texts::saveListItem);
    }
    const std::vector<std::string> five{caption(1, "B.VK2L"), caption(2, "f.vk2l"), caption(3, "e.vk2l"),
                                        caption(4, "d.vk2l"), caption(5, "c.vk2l")};
    EXPECT_EQ(recentCaptions(), five);
    launcher.close();

    // After a restart: the same five. Chosen from the menu, a file loads as Load list... loads it.
    window = &launcher.start();
    EXPECT_EQ(recentCaptions(), five);
    saveModList(folder / "e.vk2l", "Delta\rBravo\r");
    chooseFromMenu(caption(3, "e.vk2l"), true);
    EXPECT_EQ(tickedMods(*window), (std::vector<std::string>{"Bravo", "Delta"}));
    {
        const std::vector<std::string> names = window->session().modNames();
        EXPECT_LT(std::find(names.begin(), names.end(), "Delta"), std::find(names.begin(), names.end(), "Bravo"))
            << "moved into the file's order";
    }
    EXPECT_EQ(readStoredSettings().selectedMods, "Delta\rBravo\r");
    EXPECT_EQ(recentCaptions()[0], caption(1, "e.vk2l"));

    // A file gone is dropped when the menu opens; one gone after it opened is refused as Load
    // list... refuses it.
    fs::remove(folder / "d.vk2l");
    const std::vector<std::string> four = recentCaptions();
    EXPECT_EQ(four, (std::vector<std::string>{caption(1, "e.vk2l"), caption(2, "B.VK2L"), caption(3, "f.vk2l"),
                                              caption(4, "c.vk2l")}));
    EXPECT_EQ(readStoredSettings().recentLists.find("d.vk2l"), std::string::npos);
    window->modPage.chooseFromMenu = [&](HMENU menu) -> int {
        fs::remove(folder / "c.vk2l");
        for (const MenuEntry& e : entriesOf(menu))
            if (e.submenu != nullptr)
                return static_cast<int>(entriesOf(e.submenu).back().id);
        return 0;
    };
    launcher.player.expectStartingWith(Player::Kind::Error, "Cannot open");
    window->modPage.modList.focus();
    pressKey(*window, VK_APPS);
    window->modPage.chooseFromMenu = nullptr;
    EXPECT_EQ(tickedMods(*window), (std::vector<std::string>{"Bravo", "Delta"}));
    EXPECT_EQ(recentCaptions().size(), 3u);
}

} // namespace
} // namespace vk2l::test
