/*
 * Adds and selects tabs and turns the control's two change notifications into callbacks.
 * onChanging can refuse a change before it happens; onChanged runs after it with the new index.
 */
#include "win/tab_control.h"

#include "win/wide.h"

namespace vk2l::win {

void TabControl::addTab(std::string_view caption)
{
    std::wstring text = wide(caption);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    TabCtrl_InsertItem(hwnd(), TabCtrl_GetItemCount(hwnd()), &item);
}

void TabControl::select(int index)
{
    // TabCtrl_SetCurSel sends no notifications, so both are made here and handed to onNotify()
    // directly. A refusal ends the call with the old tab still selected.
    NMHDR header{hwnd(), static_cast<UINT_PTR>(id()), static_cast<UINT>(TCN_SELCHANGING)};
    if (onNotify(header) != 0)
        return;
    TabCtrl_SetCurSel(hwnd(), index);
    header.code = static_cast<UINT>(TCN_SELCHANGE);
    onNotify(header);
}

RECT TabControl::pageArea() const
{
    RECT rect{};
    GetWindowRect(hwnd(), &rect);
    MapWindowPoints(nullptr, GetParent(hwnd()), reinterpret_cast<POINT*>(&rect), 2);
    TabCtrl_AdjustRect(hwnd(), FALSE, &rect);
    return rect;
}

LRESULT TabControl::onNotify(NMHDR& header)
{
    if (header.code == static_cast<UINT>(TCN_SELCHANGING)) {
        Changing change{current()};
        if (onChanging)
            onChanging(change);
        return change.allowed ? FALSE : TRUE;
    }
    if (header.code == static_cast<UINT>(TCN_SELCHANGE) && onChanged)
        onChanged(current());
    return 0;
}

} // namespace vk2l::win
