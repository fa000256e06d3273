#pragma once

#include "win/control.h"

#include <functional>

namespace vk2l::win {

// A one-line edit (the filter, the configuration's numbers) or the read-only memo.
class Edit : public Control {
public:
    void create(HWND parent, int id, DWORD style = ES_AUTOHSCROLL)
    {
        Control::create(parent, WC_EDITW, "", WS_TABSTOP | style, WS_EX_CLIENTEDGE, id);
    }
    void createMemo(HWND parent, int id)
    {
        Control::create(parent, WC_EDITW, "",
                        WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_NOHIDESEL,
                        WS_EX_CLIENTEDGE, id);
    }
    // The same read-only memo as a rich edit (the manual: its web addresses become links).
    void createRich(HWND parent, int id)
    {
        Control::create(parent, L"RICHEDIT50W", "",
                        WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_NOHIDESEL,
                        WS_EX_CLIENTEDGE, id);
    }
    void setCue(const wchar_t* cue) { SendMessageW(hwnd(), EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(cue)); }
    void setLimit(int characters) { SendMessageW(hwnd(), EM_SETLIMITTEXT, static_cast<WPARAM>(characters), 0); }
    void selectAll() { SendMessageW(hwnd(), EM_SETSEL, 0, -1); }
    // A line added at the end, scrolled into view.
    void appendLine(std::string_view line);

    std::function<void()> onTextChanged;

    SIZE idealSize() const override
    {
        SIZE size = textExtent(L"0");
        return {size.cx * 8, size.cy + 8};
    }

protected:
    // The read-only memo is read, not typed into: Tab and Enter go on to the dialog manager.
    bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        if (message != WM_GETDLGCODE || (GetWindowLongPtrW(hwnd(), GWL_STYLE) & ES_READONLY) == 0)
            return false;
        result = DefSubclassProc(hwnd(), message, wParam, lParam) & ~(DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTMESSAGE);
        return true;
    }
    void onCommand(WORD code) override
    {
        if (code == EN_CHANGE && onTextChanged)
            onTextChanged();
    }
};

} // namespace vk2l::win
