#include "win/focus_mark.h"

#include "views/focus_mark.h"
#include "win/control.h"
#include "win/dpi.h"

namespace vk2l::win {

RECT focusMarkRect(HWND control)
{
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    const int width = scaled(focusMarkPixels, windowDpi(control));
    InflateRect(&rect, width, width);
    return rect;
}

void paintFocusMark(HWND pane, HDC dc)
{
    HWND control = GetFocus();
    while (control != nullptr && GetParent(control) != pane)
        control = GetParent(control);
    // Only our own controls: a page within the window has its own frame to paint.
    if (control == nullptr || !IsWindowVisible(control) || Control::of(control) == nullptr)
        return;
    const RECT outer = focusMarkRect(control);
    const int width = scaled(focusMarkPixels, windowDpi(pane));
    const HBRUSH highlight = GetSysColorBrush(COLOR_HIGHLIGHT);
    const RECT sides[] = {
        {outer.left, outer.top, outer.right, outer.top + width},
        {outer.left, outer.bottom - width, outer.right, outer.bottom},
        {outer.left, outer.top + width, outer.left + width, outer.bottom - width},
        {outer.right - width, outer.top + width, outer.right, outer.bottom - width},
    };
    for (const RECT& side : sides)
        FillRect(dc, &side, highlight);
}

void focusMarkMoved(HWND control)
{
    HWND parent = GetParent(control);
    if (parent == nullptr)
        return;
    const RECT rect = focusMarkRect(control);
    InvalidateRect(parent, &rect, TRUE);
}

void showFocusCues(HWND window)
{
    SendMessageW(window, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
}

} // namespace vk2l::win
