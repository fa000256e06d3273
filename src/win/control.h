#pragma once

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <string_view>

namespace vk2l::win {

// One control of a page: owns its HWND (the parent window destroys it), finds itself from the
// subclass's reference data, and turns the WM_COMMAND and WM_NOTIFY its parent hands back into
// the typed callbacks of its kind.
class Control {
public:
    Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    HWND hwnd() const { return hwnd_; }
    int id() const { return GetDlgCtrlID(hwnd_); }

    void setText(std::string_view text);
    std::string text() const;
    void setEnabled(bool enabled) { EnableWindow(hwnd_, enabled ? TRUE : FALSE); }
    bool enabled() const { return IsWindowEnabled(hwnd_) != FALSE; }
    void setVisible(bool visible) { ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE); }
    bool visible() const { return (GetWindowLongPtrW(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0; }
    void focus() { SetFocus(hwnd_); }
    void setFont(HFONT font) { SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE); }
    void place(const RECT& rect);

    // The wrapper of one of our controls; nullptr for any other window (a tool tip, a header).
    static Control* of(HWND hwnd);
    LRESULT command(WORD code) { onCommand(code); return 0; }
    LRESULT notify(NMHDR& header) { return onNotify(header); }

    // The size the control needs at the window's DPI, in pixels: its text in its font, by default.
    virtual SIZE idealSize() const;
    // Its caption's size in its font, without the mnemonic's "&".
    SIZE captionExtent() const { return idealSizeOfText(); }

protected:
    void create(HWND parent, const wchar_t* windowClass, std::string_view text, DWORD style, DWORD exStyle, int id);
    // The control's notifications, handed back by its parent.
    virtual void onCommand(WORD code) { (void)code; }
    virtual LRESULT onNotify(NMHDR& header) { (void)header; return 0; }
    // Any other message of the control, before its own procedure: true when it was handled.
    virtual bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // For a control that paints itself: WM_PAINT and WM_PRINTCLIENT drawn by paint, WM_ERASEBKGND
    // left to it; true when message was one of them.
    bool paintsItself(UINT message, WPARAM wParam, const std::function<void(HDC)>& paint, LRESULT& result);
    SIZE textExtent(std::wstring_view text) const;
    SIZE idealSizeOfText() const;
    // A burst of messages the wrapper has nothing to do with (a list refilled) goes to the control
    // directly meanwhile, its notifications unanswered: under Wine each message that passes a
    // subclass looks it up in the window server.
    class Unwrapped {
    public:
        explicit Unwrapped(Control& control);
        ~Unwrapped();
        Unwrapped(const Unwrapped&) = delete;
        Unwrapped& operator=(const Unwrapped&) = delete;

    private:
        Control& control_;
    };

private:
    static LRESULT CALLBACK subclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR self);
    HWND hwnd_ = nullptr;
};

// The parent's part of the routing: WM_COMMAND and WM_NOTIFY from a control go back to it.
// True when the message was one of them, result then what the control answered.
bool reflectToControl(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

} // namespace vk2l::win
