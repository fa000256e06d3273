#include "win/manual_page.h"

#include "platform/fs/file_stream.h"
#include "platform/paths/native_path.h"
#include "win/dpi.h"
#include "win/manual_text.h"

#include <richedit.h>
#include <shellapi.h>

#include <fstream>
#include <sstream>

namespace vk2l::win {

void ManualPage::create(HWND parent, int id)
{
    createPane(parent, L"", WS_CHILD | WS_CLIPCHILDREN, 0, id);
    loadOnStartBox.create(hwnd(), ManualBox, "Load manual on program start");
    loadManualButton.create(hwnd(), JvHTLabel1, "Load manual");
    // The rich edit's class comes with the system's msftedit.dll, loaded once and kept.
    static const HMODULE richEdit = LoadLibraryW(L"msftedit.dll");
    if (richEdit != nullptr) {
        browser.createRich(hwnd(), WebBrowser1);
        SendMessageW(browser.hwnd(), EM_AUTOURLDETECT, AURL_ENABLEURL, 0);
        SendMessageW(browser.hwnd(), EM_SETEVENTMASK, 0, ENM_LINK);
    } else {
        browser.createMemo(hwnd(), WebBrowser1);
    }
    onLinkClicked = [this](const std::wstring& address) {
        ShellExecuteW(hwnd(), L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    };
    auto top = row(6);
    top->add(loadOnStartBox).addSpace(0, 1).add(loadManualButton, 0, 0, 0);
    layout_ = std::make_unique<Box>(Box::Direction::Column, 4, 4);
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
        browser.setText("The manual could not be opened: " + manual.string());
        return;
    }
    std::ostringstream html;
    html << file.rdbuf();
    browser.setText(manualText(html.str()));
}

LRESULT ManualPage::onLink(NMHDR& header)
{
    auto& link = reinterpret_cast<ENLINK&>(header);
    if (link.msg != WM_LBUTTONUP || link.chrg.cpMax <= link.chrg.cpMin)
        return 0;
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
        RECT client{};
        GetClientRect(hwnd(), &client);
        layout_->place(client, windowDpi(hwnd()));
        return 0;
    }
    return Pane::handle(message, wParam, lParam);
}

} // namespace vk2l::win
