#include "win/count_label.h"

#include "win/dpi.h"

#include <algorithm>
#include <string>

namespace vk2l::win {

namespace {

// Room kept free at the right of the text, at 96 DPI.
constexpr int rightInset96 = 3;

} // namespace

SIZE CountLabel::idealSize() const
{
    SIZE size = Label::idealSize();
    const UINT dpi = windowDpi(hwnd());
    size.cx = std::max<LONG>(size.cx + scaled(4 + rightInset96, dpi), scaled(formWidth96, dpi));
    return size;
}

void CountLabel::paint(HDC dc) const
{
    RECT room{};
    GetClientRect(hwnd(), &room);
    // The background and text colour the page gives its static texts.
    const auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(GetParent(hwnd()), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd())));
    FillRect(dc, &room, brush != nullptr ? brush : GetSysColorBrush(COLOR_BTNFACE));
    const int length = GetWindowTextLengthW(hwnd());
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd(), text.data(), length + 1)));
    const HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd(), WM_GETFONT, 0, 0)));
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    room.right -= scaled(rightInset96, windowDpi(hwnd()));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &room, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
}

bool CountLabel::onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (paintsItself(message, wParam, [this](HDC dc) { paint(dc); }, result))
        return true;
    if (message == WM_SETTEXT) {
        // The static control would draw the new text at once in its own way: the text is kept
        // as every window keeps it, and drawn here.
        result = DefWindowProcW(hwnd(), message, wParam, lParam);
        InvalidateRect(hwnd(), nullptr, FALSE);
        return true;
    }
    return Label::onMessage(message, wParam, lParam, result);
}

} // namespace vk2l::win
