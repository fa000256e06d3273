/*
 * Shows the manual as text in a pane, under a row with a check box and a load button. create()
 * builds the controls and picks a rich edit or, failing that, a plain memo; show() reads the file
 * and follows that choice. For the rich edit the underlined headings are found first, their
 * underlines dropped, and the remaining places used to set them in bold. Clicks on links come back
 * through handle() to onLink(), and a resize goes through handle() to layOut().
 */
#include "win/manual_page.h"

#include "platform/fs/file_stream.h"
#include "platform/paths/native_path.h"
#include "win/dpi.h"
#include "win/manual_text.h"
#include "win/wide.h"

#include <richedit.h>
#include <shellapi.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace vk2l::win {

namespace {

// A heading of the manual's text: its place in the rich edit, which counts each line end as one
// character, and whether it is the page's title (underlined with "=").
struct Heading {
    LONG start = 0;
    LONG end = 0;
    bool title = false;
};

// Three marks or more and nothing else, so that a short "--" or a line with other characters stays
// text.
bool isUnderline(std::wstring_view line, wchar_t mark)
{
    return line.size() >= 3 && line.find_first_not_of(mark) == std::wstring_view::npos;
}

// The text without the lines that underline its headings, which a rich edit shows in bold
// instead; the headings' places in what remains.
std::wstring withoutUnderlines(std::wstring_view text, std::vector<Heading>& headings)
{
    std::vector<std::wstring_view> lines;
    // Running up to and including the size keeps a last empty line after a closing line end, and
    // the last line, where find() gives npos, ends at the size. Stepping past its end by two then
    // stops the loop.
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find(L"\r\n", at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    std::wstring kept;
    LONG place = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool title = i + 1 < lines.size() && isUnderline(lines[i + 1], L'=');
        const bool heading = title || (i + 1 < lines.size() && isUnderline(lines[i + 1], L'-'));
        // A run of marks under an empty line is dropped as well, but gives no heading.
        if (heading && !lines[i].empty())
            headings.push_back({place, place + static_cast<LONG>(lines[i].size()), title});
        kept.append(lines[i]);
        // Counts one for the line end although two characters are appended. For "Title", "=====",
        // "Text" the heading is 0 to 5 and "Text" starts at 6, as the underline adds nothing.
        place += static_cast<LONG>(lines[i].size()) + 1;
        if (i + 1 < lines.size())
            kept.append(L"\r\n");
        if (heading)
            ++i; // its underline
    }
    return kept;
}

} // namespace

void ManualPage::create(HWND parent, int id)
{
    createPane(parent, L"", WS_CHILD | WS_CLIPCHILDREN, 0, id);
    loadOnStartBox.create(hwnd(), ManualBox, "Load manual on program start");
    loadManualButton.create(hwnd(), JvHTLabel1, "Load manual");
    // The rich edit's class comes with the system's msftedit.dll, loaded once and kept.
    static const HMODULE richEdit = LoadLibraryW(L"msftedit.dll");
    // The memo cannot format single lines, so show() leaves the underlines in the text for it.
    if (richEdit != nullptr) {
        browser.createRich(hwnd(), WebBrowser1);
        rich_ = true;
        SendMessageW(browser.hwnd(), EM_AUTOURLDETECT, AURL_ENABLEURL, 0);
        // Without this mask the rich edit sends no EN_LINK, and handle() would never see a click.
        SendMessageW(browser.hwnd(), EM_SETEVENTMASK, 0, ENM_LINK);
    } else {
        browser.createMemo(hwnd(), WebBrowser1);
    }
    // Set here, so a handler assigned before create() is replaced.
    onLinkClicked = [this](const std::wstring& address) {
        ShellExecuteW(hwnd(), L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    };
    auto top = row(6);
    // The stretching space takes all the spare width and pushes the button to the right end. The
    // button's last 0 keeps its ideal height, centred, while the check box fills the row's height.
    top->add(loadOnStartBox).addSpace(0, 1).add(loadManualButton, 0, 0, 0);
    layout_ = std::make_unique<Box>(Box::Direction::Column, 4, 4);
    // The row is fixed at 24 and the text takes the rest: at 96 DPI a pane 400 high leaves 400 - 8
    // - 24 - 4 = 364 for it.
    layout_->add(std::move(top), 0, 24).add(browser, 1);
    loadManualButton.onClick = [this] {
        if (onLoadManual)
            onLoadManual();
    };
}

void ManualPage::show(const std::filesystem::path& manual)
{
    std::ifstream file(resolveCase(manual), std::ios::binary);
    if (!file) {
        browser.setText("The manual could not be opened: " + pathText(manual));
        return;
    }
    std::ostringstream html;
    html << file.rdbuf();
    if (!rich_) {
        browser.setText(manualText(html.str()));
        return;
    }
    std::vector<Heading> headings;
    const std::wstring text = withoutUnderlines(wide(manualText(html.str())), headings);
    SetWindowTextW(browser.hwnd(), text.c_str());
    for (const Heading& heading : headings) {
        CHARRANGE range{heading.start, heading.end};
        // SCF_SELECTION below formats whatever is selected, so each heading is selected first.
        SendMessageW(browser.hwnd(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
        CHARFORMAT2W format{};
        format.cbSize = sizeof format;
        format.dwMask = CFM_BOLD | CFM_SIZE;
        format.dwEffects = CFE_BOLD;
        format.yHeight = heading.title ? 16 * 20 : 12 * 20; // twips: 16 and 12 points
        SendMessageW(browser.hwnd(), EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    }
    // Otherwise the last heading would stay selected.
    CHARRANGE start{0, 0};
    SendMessageW(browser.hwnd(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&start));
}

LRESULT ManualPage::onLink(NMHDR& header)
{
    auto& link = reinterpret_cast<ENLINK&>(header);
    // EN_LINK also reports mouse moves and presses; only the release of the left button over a
    // non-empty range opens the link.
    if (link.msg != WM_LBUTTONUP || link.chrg.cpMax <= link.chrg.cpMin)
        return 0;
    // One more than the range for the terminating null, which the returned count leaves out: a
    // link from 10 to 30 needs 21 and is cut back to 20.
    std::wstring address(static_cast<std::size_t>(link.chrg.cpMax - link.chrg.cpMin) + 1, L'\0');
    TEXTRANGEW range{link.chrg, address.data()};
    address.resize(static_cast<std::size_t>(SendMessageW(browser.hwnd(), EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range))));
    if (onLinkClicked && !address.empty())
        onLinkClicked(address);
    return 1;
}

LRESULT ManualPage::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == EN_LINK
        && reinterpret_cast<NMHDR*>(lParam)->hwndFrom == browser.hwnd())
        return onLink(*reinterpret_cast<NMHDR*>(lParam));
    if (message == WM_SIZE) {
        layOut();
        return 0;
    }
    return Pane::handle(message, wParam, lParam);
}

void ManualPage::layOut()
{
    RECT client{};
    GetClientRect(hwnd(), &client);
    // The DPI is read anew for each layout, so a changed one counts from the next resize.
    layout_->place(client, windowDpi(hwnd()));
}

} // namespace vk2l::win
