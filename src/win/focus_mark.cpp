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

namespace {

// The control of pane's own that holds the focus; nullptr when none does.
HWND focusedControlOf(HWND pane)
{
    HWND control = GetFocus();
    while (control != nullptr && GetParent(control) != pane)
        control = GetParent(control);
    // Only our own controls: a page within the window has its own frame to paint.
    if (control == nullptr || !IsWindowVisible(control) || Control::of(control) == nullptr)
        return nullptr;
    return control;
}

void paintFrame(HDC dc, RECT outer, int width)
{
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

} // namespace

void paintFocusMark(HWND pane, HDC dc)
{
    if (HWND control = focusedControlOf(pane))
        paintFrame(dc, focusMarkRect(control), scaled(focusMarkPixels, windowDpi(pane)));
}

void eraseGroupBox(HWND groupBox, HDC dc)
{
    // The group box draws its frame and caption only: what its inside showed (a frame around a
    // control that has lost the focus) stays unless it is cleared, around the controls in it.
    HWND parent = GetParent(groupBox);
    RECT box{};
    GetWindowRect(groupBox, &box);
    const int saved = SaveDC(dc);
    for (HWND sibling = GetWindow(parent, GW_CHILD); sibling != nullptr; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        RECT rect{};
        // The style's own flag: a page drawn while hidden (a picture of it) has its controls all the same.
        if (sibling == groupBox || (GetWindowLongPtrW(sibling, GWL_STYLE) & WS_VISIBLE) == 0
            || !GetWindowRect(sibling, &rect))
            continue;
        RECT overlap{};
        if (IntersectRect(&overlap, &rect, &box))
            ExcludeClipRect(dc, overlap.left - box.left, overlap.top - box.top, overlap.right - box.left,
                            overlap.bottom - box.top);
    }
    RECT client{};
    GetClientRect(groupBox, &client);
    auto brush = reinterpret_cast<HBRUSH>(GetClassLongPtrW(parent, GCLP_HBRBACKGROUND));
    FillRect(dc, &client, brush != nullptr ? brush : GetSysColorBrush(COLOR_BTNFACE));
    RestoreDC(dc, saved);
}

void paintFocusMarkOver(HWND groupBox)
{
    HWND parent = GetParent(groupBox);
    HWND control = focusedControlOf(parent);
    if (control == nullptr || control == groupBox)
        return;
    RECT outer = focusMarkRect(control);
    RECT box{};
    GetWindowRect(groupBox, &box);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&box), 2);
    RECT overlap{};
    if (!IntersectRect(&overlap, &outer, &box))
        return;
    OffsetRect(&outer, -box.left, -box.top);
    HDC dc = GetDC(groupBox);
    paintFrame(dc, outer, scaled(focusMarkPixels, windowDpi(parent)));
    ReleaseDC(groupBox, dc);
}

void focusMarkMoved(HWND control)
{
    HWND parent = GetParent(control);
    if (parent == nullptr)
        return;
    // With the controls in that place, for a group box around the control paints over it.
    const RECT rect = focusMarkRect(control);
    RedrawWindow(parent, &rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void showFocusCues(HWND window)
{
    SendMessageW(window, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
}

} // namespace vk2l::win
