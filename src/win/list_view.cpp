#include "win/list_view.h"

#include "views/text_contrast.h"
#include "win/wide.h"

#include <windowsx.h>

#include <algorithm>
#include <utility>

namespace vk2l::win {

namespace {

Rgb rgbOf(COLORREF colour) { return {GetRValue(colour), GetGValue(colour), GetBValue(colour)}; }

} // namespace

GreyRowColours greyRowColours(bool selected, bool focused)
{
    // As the list draws a selected row: the highlight while it has the focus, else (it shows its
    // selection always) the face colour.
    const COLORREF background = GetSysColor(!selected ? COLOR_WINDOW : focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
    const Rgb text = readableOn(rgbOf(background), rgbOf(GetSysColor(COLOR_GRAYTEXT)));
    return {RGB(text.red, text.green, text.blue), background};
}

void ListView::create(HWND parent, int id, bool checkBoxes)
{
    Control::create(parent, WC_LISTVIEWW, "",
                    WS_TABSTOP | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS, WS_EX_CLIENTEDGE,
                    id);
    ListView_SetExtendedListViewStyle(hwnd(), (checkBoxes ? LVS_EX_CHECKBOXES : 0) | LVS_EX_FULLROWSELECT
                                                  | LVS_EX_INFOTIP | LVS_EX_DOUBLEBUFFER);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    column.cx = 100;
    ListView_InsertColumn(hwnd(), 0, &column);
}

void ListView::createTable(HWND parent, int id, const std::vector<std::string>& columns)
{
    Control::create(parent, WC_LISTVIEWW, "", WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                    WS_EX_CLIENTEDGE, id);
    ListView_SetExtendedListViewStyle(hwnd(), LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    table_ = true;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        std::wstring text = wide(columns[i]);
        LVCOLUMNW column{};
        column.mask = LVCF_WIDTH | LVCF_TEXT;
        column.cx = 100;
        column.pszText = text.data();
        ListView_InsertColumn(hwnd(), static_cast<int>(i), &column);
    }
}

void ListView::showTable(const std::vector<std::vector<std::string>>& rows)
{
    SendMessageW(hwnd(), WM_SETREDRAW, FALSE, 0);
    ListView_DeleteAllItems(hwnd());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t column = 0; column < rows[i].size(); ++column) {
            std::wstring text = wide(rows[i][column]);
            if (column == 0) {
                LVITEMW item{};
                item.mask = LVIF_TEXT | LVIF_PARAM;
                item.iItem = static_cast<int>(i);
                item.pszText = text.data();
                item.lParam = static_cast<LPARAM>(i);
                ListView_InsertItem(hwnd(), &item);
            } else {
                ListView_SetItemText(hwnd(), static_cast<int>(i), static_cast<int>(column), text.data());
            }
        }
    }
    const HWND header = ListView_GetHeader(hwnd());
    const int columns = header != nullptr ? Header_GetItemCount(header) : 0;
    for (int column = 0; column < columns; ++column)
        ListView_SetColumnWidth(hwnd(), column, LVSCW_AUTOSIZE_USEHEADER);
    SendMessageW(hwnd(), WM_SETREDRAW, TRUE, 0);
    InvalidateRect(hwnd(), nullptr, TRUE);
}

std::string ListView::cell(int row, int column) const
{
    wchar_t text[1024] = {};
    ListView_GetItemText(hwnd(), row, column, text, 1024);
    return narrow(text);
}

void ListView::fitColumn()
{
    if (table_)
        return;
    RECT client{};
    GetClientRect(hwnd(), &client);
    ListView_SetColumnWidth(hwnd(), 0, client.right - client.left);
}

void ListView::showRows(const std::vector<Row>& rows)
{
    filling_ = true;
    const bool sameItems = std::equal(rows.begin(), rows.end(), shown_.begin(), shown_.end(),
                                      [](const Row& a, const Row& b) { return a.item == b.item && a.text == b.text; });
    if (sameItems) {
        // The same rows again with other ticks or marks (the stored ticks after the scan, a mark
        // that a tick changed): only those change, and the current row stays where it is.
        bool marksChanged = false;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].ticked != shown_[i].ticked)
                ListView_SetCheckState(hwnd(), static_cast<int>(i), rows[i].ticked ? TRUE : FALSE);
            marksChanged = marksChanged || rows[i].grey != shown_[i].grey;
            grey_[i] = rows[i].grey;
        }
        if (marksChanged)
            InvalidateRect(hwnd(), nullptr, TRUE);
    } else {
        // Nothing the list reports while it is refilled is the player's: its messages skip the
        // wrapper (300 rows took 50-75 ms under Wine through it, 1 ms without).
        const Unwrapped filling(*this);
        SendMessageW(hwnd(), WM_SETREDRAW, FALSE, 0);
        ListView_DeleteAllItems(hwnd());
        ListView_SetItemCount(hwnd(), static_cast<int>(rows.size()));
        grey_.assign(rows.size(), false);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::wstring text = wide(rows[i].text);
            LVITEMW item{};
            item.mask = LVIF_TEXT | LVIF_PARAM;
            item.iItem = static_cast<int>(i);
            item.pszText = const_cast<wchar_t*>(text.c_str());
            item.lParam = static_cast<LPARAM>(rows[i].item);
            const int row = ListView_InsertItem(hwnd(), &item);
            // A row comes unticked (whatever state the insertion names): only a ticked one is a
            // second change.
            if (rows[i].ticked)
                ListView_SetCheckState(hwnd(), row, TRUE);
            grey_[i] = rows[i].grey;
        }
        fitColumn(); // while it is not drawn: drawn once, below
        SendMessageW(hwnd(), WM_SETREDRAW, TRUE, 0);
        InvalidateRect(hwnd(), nullptr, TRUE);
    }
    shown_ = rows;
    filling_ = false;
}

int ListView::rowOf(std::size_t item) const
{
    LVFINDINFOW find{};
    find.flags = LVFI_PARAM;
    find.lParam = static_cast<LPARAM>(item);
    return static_cast<int>(SendMessageW(hwnd(), LVM_FINDITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
}

std::size_t ListView::itemAt(int row) const
{
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    ListView_GetItem(hwnd(), &item);
    return static_cast<std::size_t>(item.lParam);
}

int ListView::currentRow() const { return ListView_GetNextItem(hwnd(), -1, LVNI_FOCUSED); }

void ListView::setCurrentRow(int row)
{
    const int state = LVIS_FOCUSED | LVIS_SELECTED;
    ListView_SetItemState(hwnd(), -1, 0, state);
    if (row >= 0) {
        ListView_SetItemState(hwnd(), row, state, state);
        ListView_EnsureVisible(hwnd(), row, FALSE);
    }
}

bool ListView::ticked(int row) const { return ListView_GetCheckState(hwnd(), row) != FALSE; }

void ListView::setTicked(int row, bool on)
{
    filling_ = true;
    ListView_SetCheckState(hwnd(), row, on ? TRUE : FALSE);
    filling_ = false;
}

LRESULT ListView::onNotify(NMHDR& header)
{
    switch (header.code) {
    case LVN_ITEMCHANGED: {
        const auto& change = reinterpret_cast<NMLISTVIEW&>(header);
        if (change.iItem < 0 || (change.uChanged & LVIF_STATE) == 0)
            return 0;
        const UINT oldTick = change.uOldState & LVIS_STATEIMAGEMASK;
        const UINT newTick = change.uNewState & LVIS_STATEIMAGEMASK;
        // What showRows() compares with follows the box, whoever ticked it.
        if (newTick != oldTick && static_cast<std::size_t>(change.iItem) < shown_.size())
            shown_[static_cast<std::size_t>(change.iItem)].ticked = newTick == INDEXTOSTATEIMAGEMASK(2);
        // A row's first state image comes with its insertion: not the player's tick.
        if (!filling_ && oldTick != 0 && newTick != oldTick && onTicked)
            onTicked(static_cast<std::size_t>(change.lParam), newTick == INDEXTOSTATEIMAGEMASK(2));
        if (!filling_ && (change.uNewState & LVIS_FOCUSED) != 0 && (change.uOldState & LVIS_FOCUSED) == 0
            && onCurrentChanged)
            onCurrentChanged(static_cast<std::size_t>(change.lParam));
        return 0;
    }
    case NM_CUSTOMDRAW: {
        auto& draw = reinterpret_cast<NMLVCUSTOMDRAW&>(header);
        if (draw.nmcd.dwDrawStage == CDDS_PREPAINT)
            return CDRF_NOTIFYITEMDRAW;
        if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
            const auto row = static_cast<std::size_t>(draw.nmcd.dwItemSpec);
            if (row < grey_.size() && grey_[row]) {
                // The system's grey on the selection's colour can be unreadable: the row is drawn
                // here as selected, in a grey moved just far enough to be read on it.
                const bool selected = (ListView_GetItemState(hwnd(), static_cast<int>(row), LVIS_SELECTED) & LVIS_SELECTED) != 0;
                const GreyRowColours colours = greyRowColours(selected, GetFocus() == hwnd());
                draw.nmcd.uItemState &= ~static_cast<UINT>(CDIS_SELECTED);
                draw.clrText = colours.text;
                draw.clrTextBk = colours.background;
                return CDRF_NEWFONT;
            }
        }
        return CDRF_DODEFAULT;
    }
    case LVN_GETINFOTIPW: {
        auto& tip = reinterpret_cast<NMLVGETINFOTIPW&>(header);
        if (tipOf && tip.iItem >= 0) {
            tip_ = wide(tipOf(itemAt(tip.iItem)));
            if (!tip_.empty() && tip.cchTextMax > 0)
                lstrcpynW(tip.pszText, tip_.c_str(), tip.cchTextMax);
        }
        return 0;
    }
    case LVN_BEGINDRAG:
        dragged_ = reinterpret_cast<NMLISTVIEW&>(header).iItem;
        SetCapture(hwnd());
        return 0;
    case NM_DBLCLK: {
        const int row = reinterpret_cast<NMITEMACTIVATE&>(header).iItem;
        if (row >= 0 && onDoubleClick)
            onDoubleClick(itemAt(row));
        return 0;
    }
    case NM_RCLICK: {
        // Where the click was, not where the mouse is by the time the list reports it.
        POINT at = reinterpret_cast<NMITEMACTIVATE&>(header).ptAction;
        ClientToScreen(hwnd(), &at);
        if (onMenu)
            onMenu(at);
        return 0;
    }
    default: return 0;
    }
}

void ListView::openMenuAtCurrentRow()
{
    const int row = currentRow();
    RECT rect{};
    POINT at{0, 0};
    if (row >= 0 && ListView_GetItemRect(hwnd(), row, &rect, LVIR_LABEL))
        at = {rect.left, rect.bottom};
    ClientToScreen(hwnd(), &at);
    if (onMenu)
        onMenu(at);
}

bool ListView::onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_SIZE: {
        // After the list's own sizing, so that the column follows the new width.
        result = DefSubclassProc(hwnd(), message, wParam, lParam);
        fitColumn();
        return true;
    }
    case WM_SYSKEYDOWN:
        // Alt+Up and Alt+Down move the current mod past the next one shown.
        if ((wParam == VK_UP || wParam == VK_DOWN) && onMoveKey) {
            onMoveKey(wParam == VK_UP);
            result = 0;
            return true;
        }
        // Shift+F10 comes as a system key, as F10 always does.
        if (wParam == VK_F10 && (GetKeyState(VK_SHIFT) & 0x8000) != 0) {
            openMenuAtCurrentRow();
            result = 0;
            return true;
        }
        return false;
    case WM_KEYDOWN:
        if (wParam == VK_DELETE && onDeleteKey) {
            onDeleteKey();
            result = 0;
            return true;
        }
        if ((wParam == VK_F10 && (GetKeyState(VK_SHIFT) & 0x8000) != 0) || wParam == VK_APPS) {
            openMenuAtCurrentRow();
            result = 0;
            return true;
        }
        return false;
    case WM_CONTEXTMENU:
        // The list's own keyboard menu comes as WM_KEYDOWN above; a right click as NM_RCLICK.
        result = 0;
        return true;
    case WM_MOUSEMOVE:
        return false;
    case WM_LBUTTONUP:
        if (dragged_ >= 0) {
            const int from = std::exchange(dragged_, -1);
            // The list ends its own tracking of the button first: kept from it, it would take the
            // next press for the same drag and never begin another.
            result = DefSubclassProc(hwnd(), message, wParam, lParam);
            if (GetCapture() == hwnd())
                ReleaseCapture();
            LVHITTESTINFO hit{};
            hit.pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            const int target = ListView_HitTest(hwnd(), &hit);
            RECT rect{};
            const bool upper = target >= 0 && ListView_GetItemRect(hwnd(), target, &rect, LVIR_BOUNDS)
                            && hit.pt.y < (rect.top + rect.bottom) / 2;
            if (onDropped)
                onDropped(itemAt(from), target >= 0 ? std::optional<std::size_t>(itemAt(target)) : std::nullopt, upper);
            return true;
        }
        return false;
    case WM_CAPTURECHANGED:
        dragged_ = -1;
        return false;
    default: return false;
    }
    (void)lParam;
    return false;
}

} // namespace vk2l::win
