// The Windows window's Manual page: "Load manual" shows the manual rendered as text, its web
// addresses are links, and a click on one opens it.

#include "win/wide.h"
#include "window_fixture.h"

#include <richedit.h>

#include <gtest/gtest.h>

namespace vk2l::test {
namespace {

// Starts the launcher on a small manual, loads it with the page's button and reads the result back
// from the rich edit control: first its text, then the bold and link formatting at chosen
// characters, then the address that reaches onLinkClicked. Offsets found in the control's text
// drive the later steps, both for selecting a character to query and for the range in the link
// notification. The first-run warning is queued before start, and verifyDone comes after close.
TEST(ManualPage, LoadManualShowsTheTextAndALinkClickedOpensItsAddress)
{
    WindowFixture launcher;
    launcher.root.write("Launcher/Manual/manual.html",
                        "<html><body><h1>Launcher</h1><p>See <a href=\"https://example.org/mods\">the mods</a>.</p>"
                        "<ul><li>One</li></ul></body></html>");
    launcher.player.expectWarning("This is the first time you run the Launcher.\r\n"
                                  "Please set your VK2 and MOD dirs and hit the backup button NOW.");
    win::LauncherWindow& window = launcher.start();
    win::ManualPage& page = *window.manualPage;
    EXPECT_EQ(page.browser.text(), "") << "the manual waits for its box or its button";
    pressKey(window, VK_TAB, {.control = true});
    pressKey(window, VK_TAB, {.control = true});
    click(page.loadManualButton.hwnd());
    const std::string text = page.browser.text();
    // A heading stands on a line of its own, in bold type, not underlined.
    EXPECT_NE(text.find("Launcher\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("===="), std::string::npos) << text;
    EXPECT_NE(text.find("\xE2\x80\xA2 One"), std::string::npos) << text;

    const std::string address = "https://example.org/mods";
    // The length leaves out the terminating null, so the buffer gets one more; the copy returns
    // the count without it, and the second resize trims it off again.
    std::wstring shown(static_cast<std::size_t>(GetWindowTextLengthW(page.browser.hwnd())) + 1, L'\0');
    shown.resize(static_cast<std::size_t>(GetWindowTextW(page.browser.hwnd(), shown.data(), static_cast<int>(shown.size()))));
    // The rich edit counts a line break as one character.
    std::wstring flat;
    // Only the \r of a \r\n pair is dropped, which makes an index into flat a position in the
    // control. In "Launcher\r\nSee" the S is at 10 in shown and at 9 in flat.
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (!(shown[i] == L'\r' && i + 1 < shown.size() && shown[i + 1] == L'\n'))
            flat += shown[i];
    // Selects a single character, so the effects returned can't be a mix of two formats. Each call
    // moves the control's selection.
    const auto formatAt = [&](LONG first, DWORD mask) {
        CHARRANGE chosen{first, first + 1};
        SendMessageW(page.browser.hwnd(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&chosen));
        CHARFORMAT2W format{};
        format.cbSize = sizeof format;
        format.dwMask = mask;
        SendMessageW(page.browser.hwnd(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
        return format.dwEffects;
    };
    // A failed find gives npos, which the cast turns into -1, so the check for at least 0 catches
    // it.
    const auto heading = static_cast<LONG>(flat.find(L"Launcher"));
    ASSERT_GE(heading, 0);
    EXPECT_NE(formatAt(heading + 1, CFM_BOLD) & CFE_BOLD, 0u) << "the heading is bold";
    EXPECT_EQ(formatAt(static_cast<LONG>(flat.find(L"See")), CFM_BOLD) & CFE_BOLD, 0u) << "a paragraph is not";
    const auto at = static_cast<LONG>(flat.find(win::wide(address)));
    ASSERT_GE(at, 0);
    CHARRANGE range{at + 2, at + 3};
    SendMessageW(page.browser.hwnd(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    CHARFORMAT2W format{};
    format.cbSize = sizeof format;
    format.dwMask = CFM_LINK;
    SendMessageW(page.browser.hwnd(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    EXPECT_NE(format.dwEffects & CFE_LINK, 0u) << "the address is a link";

    // A click on it, as the rich edit reports one.
    std::wstring opened;
    page.onLinkClicked = [&](const std::wstring& link) { opened = link; };
    ENLINK link{};
    link.nmhdr = {page.browser.hwnd(), static_cast<UINT_PTR>(win::ManualPage::WebBrowser1), EN_LINK};
    link.msg = WM_LBUTTONUP;
    // The notification carries a range and no text. The end is exclusive, and the byte count
    // serves as a character count because the address is ASCII: 24 of both.
    link.chrg = {at, at + static_cast<LONG>(address.size())};
    SendMessageW(page.hwnd(), WM_NOTIFY, win::ManualPage::WebBrowser1, reinterpret_cast<LPARAM>(&link));
    EXPECT_EQ(win::narrow(opened), address);
    launcher.close();
    launcher.player.verifyDone();
}

} // namespace
} // namespace vk2l::test
