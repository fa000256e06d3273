#include "win/manual_page.h"

#include "platform/fs/file_stream.h"
#include "platform/paths/native_path.h"
#include "win/dpi.h"
#include "win/manual_text.h"

#include <fstream>
#include <sstream>

namespace vk2l::win {

void ManualPage::create(HWND parent, int id)
{
    createPane(parent, L"", WS_CHILD | WS_CLIPCHILDREN, 0, id);
    loadOnStartBox.create(hwnd(), ManualBox, "Load manual on program start");
    loadManualButton.create(hwnd(), JvHTLabel1, "Load manual");
    browser.createMemo(hwnd(), WebBrowser1);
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

LRESULT ManualPage::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIZE) {
        RECT client{};
        GetClientRect(hwnd(), &client);
        layout_->place(client, windowDpi(hwnd()));
        return 0;
    }
    return Pane::handle(message, wParam, lParam);
}

} // namespace vk2l::win
