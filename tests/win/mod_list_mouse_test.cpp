// The mod list as the mouse and the menu key reach it: a row dragged and dropped moves there
// (the order stored), and the list's menu opens from the keyboard at the current row and from a
// right click where the click was, on the row clicked, and runs the entry chosen in it.

#include "mods/mod_list_file.h"
#include "session/texts.h"
#include "views/window_texts.h"
#include "win/wide.h"
#include "window_fixture.h"

#include <windowsx.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vk2l::test {
namespace {

class ModListMouse : public FourModsWindowTest {
protected:
    HWND list() const { return window->modPage.modList.hwnd(); }
    std::vector<std::string> names() const
    {
        std::vector<std::string> shown;
        for (int row = 0; row < window->modPage.modList.rowCount(); ++row)
            shown.push_back(window->state().Mods[window->modPage.modList.itemAt(row)].Name);
        return shown;
    }
    int rowNamed(const std::string& name) const
    {
        const std::vector<std::string> shown = names();
        return static_cast<int>(std::find(shown.begin(), shown.end(), name) - shown.begin());
    }
    // A point on a row's text, in the list's own coordinates: its middle, or near its top or bottom.
    POINT onRow(int row, int up = 0) const
    {
        RECT rect{};
        ListView_GetItemRect(list(), row, &rect, LVIR_LABEL);
        const int y = up < 0 ? rect.top + 2 : up > 0 ? rect.bottom - 2 : (rect.top + rect.bottom) / 2;
        return {(rect.left + rect.right) / 2, y};
    }
};

LPARAM at(POINT point) { return MAKELPARAM(point.x, point.y); }

// The left button pressed on one point, the mouse moved past the drag distance and on to the
// other, and let go there, as the mouse sends it to the list.
void drag(win::LauncherWindow& window, POINT from, POINT to)
{
    HWND list = window.modPage.modList.hwnd();
    PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at(from));
    pumpMessages(0, &window);
    const POINT past{from.x, from.y + 2 * GetSystemMetrics(SM_CYDRAG) + 1};
    for (const POINT point : {past, to}) {
        PostMessageW(list, WM_MOUSEMOVE, MK_LBUTTON, at(point));
        pumpMessages(0, &window);
    }
    PostMessageW(list, WM_LBUTTONUP, 0, at(to));
    pumpMessages(0, &window);
}

TEST_F(ModListMouse, ARowDraggedAndDroppedGoesThereWithItsTickAndTheOrderIsKept)
{
    ASSERT_EQ(names(), (std::vector<std::string>{"Alpha", "Bravo", "Charlie", "Delta"}));
    tickMod(*window, "Bravo");
    struct Case {
        const char* dragged;
        const char* onto; // nullptr: below the last row
        int half;         // -1 upper, +1 lower
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"Alpha", "Charlie", +1, {"Bravo", "Charlie", "Alpha", "Delta"}},
        {"Delta", "Bravo", -1, {"Delta", "Bravo", "Charlie", "Alpha"}},
        {"Bravo", nullptr, 0, {"Delta", "Charlie", "Alpha", "Bravo"}},
        {"Charlie", "Charlie", -1, {"Delta", "Charlie", "Alpha", "Bravo"}}, // on itself: stays
    };
    for (const Case& test : cases) {
        const int from = rowNamed(test.dragged);
        POINT to{};
        if (test.onto != nullptr) {
            to = onRow(rowNamed(test.onto), test.half);
        } else {
            RECT last{};
            ListView_GetItemRect(list(), window->modPage.modList.rowCount() - 1, &last, LVIR_LABEL);
            to = {(last.left + last.right) / 2, last.bottom + (last.bottom - last.top) * 2};
        }
        drag(*window, onRow(from), to);
        EXPECT_EQ(names(), test.after) << test.dragged << " dropped on " << (test.onto ? test.onto : "nothing");
        EXPECT_EQ(tickedMods(*window), std::vector<std::string>{"Bravo"});
        EXPECT_EQ(GetCapture(), nullptr) << "the drop lets the mouse go";
    }

    // The next start lists them in the order they were dropped in.
    launcher.close();
    window = &launcher.start();
    EXPECT_EQ(names(), (std::vector<std::string>{"Delta", "Charlie", "Alpha", "Bravo"}));
    EXPECT_EQ(tickedMods(*window), std::vector<std::string>{"Bravo"});
}

// The list's menu while it is open: its entries and where it showed, and the entry the player
// then takes with the arrow keys and Enter. A menu that never shows, or that does not close, is
// closed after a while so that the test fails instead of waiting.
struct MenuSeen {
    bool shown = false;
    std::map<std::string, bool> entries; // caption: enabled
    RECT place{};
};

class MenuDriver {
public:
    MenuDriver(const std::string& choice) : choice_(choice)
    {
        current_ = this;
        hook_ = SetWindowsHookExW(WH_CALLWNDPROC, onMessage, nullptr, GetCurrentThreadId());
        timer_ = SetTimer(nullptr, 0, 5000, [](HWND, UINT, UINT_PTR, DWORD) { EndMenu(); });
    }
    ~MenuDriver()
    {
        KillTimer(nullptr, timer_);
        UnhookWindowsHookEx(hook_);
        current_ = nullptr;
    }
    const MenuSeen& seen() const { return seen_; }

private:
    static LRESULT CALLBACK onMessage(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto& message = *reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && current_ != nullptr) {
            // The window's own system menu (F10 alone opens it) is not the list's.
            if (message.message == WM_INITMENUPOPUP && HIWORD(message.lParam) == 0)
                current_->read(reinterpret_cast<HMENU>(message.wParam));
            else if (message.message == WM_ENTERIDLE && message.wParam == MSGF_MENU && !current_->seen_.shown)
                current_->choose(reinterpret_cast<HWND>(message.lParam));
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    void read(HMENU menu)
    {
        menu_ = menu;
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            wchar_t caption[128] = {};
            if (GetMenuStringW(menu, static_cast<UINT>(i), caption, 128, MF_BYPOSITION) > 0)
                seen_.entries[win::narrow(caption)] = (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED) == 0;
        }
    }
    // The menu is up and waits for the player: Down to the entry, then Enter.
    void choose(HWND popup)
    {
        if (menu_ == nullptr) { // another menu: left as Escape leaves it
            PostMessageW(popup, WM_KEYDOWN, VK_ESCAPE, 0);
            PostMessageW(popup, WM_KEYDOWN, VK_ESCAPE, 0);
            return;
        }
        seen_.shown = true;
        GetWindowRect(popup, &seen_.place);
        int downs = 0;
        for (int i = 0; i < GetMenuItemCount(menu_); ++i) {
            if ((GetMenuState(menu_, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) != 0)
                continue;
            ++downs;
            wchar_t caption[128] = {};
            GetMenuStringW(menu_, static_cast<UINT>(i), caption, 128, MF_BYPOSITION);
            if (win::narrow(caption) == choice_)
                break;
        }
        for (int i = 0; i < downs; ++i)
            PostMessageW(popup, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageW(popup, WM_KEYDOWN, VK_RETURN, 0);
    }

    static inline MenuDriver* current_ = nullptr;
    std::string choice_;
    HHOOK hook_ = nullptr;
    UINT_PTR timer_ = 0;
    HMENU menu_ = nullptr;
    MenuSeen seen_;
};

POINT onScreen(HWND window, POINT point)
{
    ClientToScreen(window, &point);
    return point;
}

TEST_F(ModListMouse, TheMenuKeyAndShiftF10OpenTheListsMenuAtTheCurrentRowAndRunTheEntryChosen)
{
    tickMod(*window, "Bravo");
    tickMod(*window, "Delta");
    window->modPage.modList.setCurrentRow(rowNamed("Charlie"));
    window->modPage.modList.focus();
    {
        MenuDriver driver(texts::unselectAllItem);
        pressKey(*window, VK_F10, {.shift = true});
        ASSERT_TRUE(driver.seen().shown) << "Shift+F10 opened no menu";
        const std::map<std::string, bool>& entries = driver.seen().entries;
        for (const char* entry : {texts::refreshItem, texts::unselectAllItem, texts::saveListItem, texts::loadListItem,
                                  texts::openFolderItem, texts::removeModItem}) {
            ASSERT_TRUE(entries.contains(entry)) << entry;
            EXPECT_TRUE(entries.at(entry)) << entry << " is greyed with a mod current";
        }
        RECT row{};
        ListView_GetItemRect(list(), rowNamed("Charlie"), &row, LVIR_LABEL);
        const POINT corner = onScreen(list(), {row.left, row.bottom});
        EXPECT_EQ(driver.seen().place.left, corner.x) << "the menu opens below the current row";
        EXPECT_EQ(driver.seen().place.top, corner.y);
    }
    EXPECT_EQ(tickedMods(*window), std::vector<std::string>{}) << "Unselect all was not run";
    EXPECT_EQ(window->modPage.tickedCountLabel.text(), "0 of 4 ticked");

    // A mod that came meanwhile: the menu key, then "Refresh list".
    launcher.root.write("Mods/[VK2L]Echo/art/Echo.tex", "Echo");
    {
        MenuDriver driver(texts::refreshItem);
        pressKey(*window, VK_APPS);
        ASSERT_TRUE(driver.seen().shown) << "the menu key opened no menu";
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "Bravo", "Charlie", "Delta", "Echo"}));
}

TEST_F(ModListMouse, ARightClickOpensTheMenuWhereItClickedForTheRowClicked)
{
    tickMod(*window, "Alpha");
    window->modPage.modList.setCurrentRow(rowNamed("Alpha"));
    const int charlie = rowNamed("Charlie");
    const POINT click = onRow(charlie);
    // The player thinks better of it: No keeps the mod.
    launcher.player.expect(Player::Kind::Question, removeQuestion(window->state().Mods[window->modPage.modList.itemAt(charlie)]),
                           Player::Answer::No);
    {
        MenuDriver driver(texts::removeModItem);
        PostMessageW(list(), WM_RBUTTONDOWN, MK_RBUTTON, at(click));
        PostMessageW(list(), WM_RBUTTONUP, 0, at(click));
        pumpMessages(0, window);
        ASSERT_TRUE(driver.seen().shown) << "the right click opened no menu";
        const POINT corner = onScreen(list(), click);
        EXPECT_EQ(driver.seen().place.left, corner.x) << "the menu opens where the click was";
        EXPECT_EQ(driver.seen().place.top, corner.y);
    }
    EXPECT_EQ(window->state().Mods[window->modPage.modList.itemAt(window->modPage.modList.currentRow())].Name, "Charlie");
    EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "Bravo", "Charlie", "Delta"}));
    EXPECT_EQ(tickedMods(*window), std::vector<std::string>{"Alpha"});
}

} // namespace
} // namespace vk2l::test
