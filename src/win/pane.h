#pragma once

#include <windows.h>

namespace vk2l::win {

// A plain container window (a page, the main window's client): WS_EX_CONTROLPARENT, so that the
// dialog manager's Tab order and mnemonics reach into it; hands its controls' notifications back
// to them and everything else to handle().
class Pane {
public:
    Pane() = default;
    Pane(const Pane&) = delete;
    Pane& operator=(const Pane&) = delete;
    virtual ~Pane();
    HWND hwnd() const { return hwnd_; }
    void setVisiblePage(bool visible) { ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE); }

protected:
    // parent nullptr: a top-level window with the style given.
    void createPane(HWND parent, const wchar_t* title, DWORD style, DWORD exStyle, int id = 0);
    virtual LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    HWND hwnd_ = nullptr;
};

} // namespace vk2l::win
