/*
 * Wraps a system control in a C++ object by subclassing its window, with the object's address as
 * the subclass's reference data. Messages to the control reach subclassProc, which offers them to
 * onMessage before the control's own procedure. Notifications take the other way: the parent
 * passes them to reflectToControl, which finds the wrapper through Control::of and calls its
 * command or notify. The window may go before the wrapper or after it, and either end undoes the
 * link.
 */
#include "win/control.h"

#include "win/app_messages.h"
#include "win/button.h"
#include "win/dpi.h"
#include "win/focus_mark.h"
#include "win/wide.h"

#include <algorithm>
#include <stdexcept>

namespace vk2l::win {

namespace {
constexpr UINT_PTR subclassId = 1;
// Has to come with WrapperOf as wParam before subclassProc hands out the object's address; with
// any other value the message takes the usual way.
constexpr WPARAM wrapperQuestion = 0x564B32;
}

Control::~Control()
{
    // The window may outlive the wrapper until its parent destroys it; without this, its next
    // message would reach a dead object.
    if (hwnd_ != nullptr && IsWindow(hwnd_))
        RemoveWindowSubclass(hwnd_, subclassProc, subclassId);
}

void Control::create(HWND parent, const wchar_t* windowClass, std::string_view text, DWORD style, DWORD exStyle, int id)
{
    // The 10 by 10 size is a placeholder until place. The subclass is set once the window exists,
    // so onMessage does not see the messages of the creation itself.
    hwnd_ = CreateWindowExW(exStyle, windowClass, wide(text).c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10,
                            parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                            nullptr);
    if (hwnd_ == nullptr)
        throw std::runtime_error("The window system refused a control (error " + std::to_string(GetLastError()) + ")");
    SetWindowSubclass(hwnd_, subclassProc, subclassId, reinterpret_cast<DWORD_PTR>(this));
    setFont(messageFont(windowDpi(parent)));
}

void Control::setText(std::string_view text) { SetWindowTextW(hwnd_, editLines(text).c_str()); }

std::string Control::text() const
{
    std::wstring buffer(static_cast<std::size_t>(GetWindowTextLengthW(hwnd_)) + 1, L'\0');
    // GetWindowTextLengthW may report more than there is, so the count really copied sets the
    // final size and drops the terminator.
    buffer.resize(static_cast<std::size_t>(GetWindowTextW(hwnd_, buffer.data(), static_cast<int>(buffer.size()))));
    return narrow(buffer);
}

void Control::place(const RECT& rect)
{
    const bool focused = GetFocus() == hwnd_;
    if (focused)
        focusMarkMoved(hwnd_); // where the frame was
    SetWindowPos(hwnd_, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (focused)
        focusMarkMoved(hwnd_);
}

SIZE Control::textExtent(std::wstring_view text) const
{
    HDC dc = GetDC(hwnd_);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd_, WM_GETFONT, 0, 0)));
    SIZE size{0, 0};
    std::wstring shown;
    // The "&" marks the mnemonic and takes no width on the control: "Re&load" is measured as
    // "Reload".
    for (const wchar_t c : text)
        if (c != L'&')
            shown += c;
    GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // The font's line height, so that an empty text still has a height.
    size.cy = metrics.tmHeight;
    SelectObject(dc, old);
    ReleaseDC(hwnd_, dc);
    return size;
}

SIZE Control::idealSize() const { return idealSizeOfText(); }

// Kept apart from the virtual idealSize because buttonSize reaches it through captionExtent: a
// button's idealSize calls buttonSize, and going through idealSize again would never end.
SIZE Control::idealSizeOfText() const
{
    std::wstring buffer(static_cast<std::size_t>(GetWindowTextLengthW(hwnd_)) + 1, L'\0');
    buffer.resize(static_cast<std::size_t>(GetWindowTextW(hwnd_, buffer.data(), static_cast<int>(buffer.size()))));
    return textExtent(buffer);
}

bool Control::onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    (void)message, (void)wParam, (void)lParam, (void)result;
    return false;
}

bool Control::paintsItself(UINT message, WPARAM wParam, const std::function<void(HDC)>& paint, LRESULT& result)
{
    switch (message) {
    case WM_PAINT: {
        // BeginPaint and EndPaint also mark the area as painted; without them WM_PAINT would keep
        // coming. WM_PRINTCLIENT brings its own DC in wParam and needs neither.
        PAINTSTRUCT paintStruct;
        HDC dc = BeginPaint(hwnd_, &paintStruct);
        paint(dc);
        EndPaint(hwnd_, &paintStruct);
        result = 0;
        return true;
    }
    case WM_PRINTCLIENT:
        paint(reinterpret_cast<HDC>(wParam));
        result = 0;
        return true;
    case WM_ERASEBKGND:
        result = 1; // the paint covers it all
        return true;
    default: return false;
    }
}

LRESULT CALLBACK Control::subclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR self)
{
    auto& control = *reinterpret_cast<Control*>(self);
    switch (message) {
    case WrapperOf:
        if (wParam == wrapperQuestion)
            return static_cast<LRESULT>(self);
        break;
    // The last message of a window. Clearing hwnd_ keeps the destructor from touching a handle
    // that the system may have given to another window by then.
    case WM_NCDESTROY:
        RemoveWindowSubclass(hwnd, subclassProc, id);
        control.hwnd_ = nullptr;
        return DefSubclassProc(hwnd, message, wParam, lParam);
    default: break;
    }
    LRESULT result = 0;
    if (control.onMessage(message, wParam, lParam, result))
        return result;
    if (message == WM_PAINT || message == WM_ERASEBKGND) {
        wchar_t kind[16] = {};
        GetClassNameW(hwnd, kind, 16);
        // The class comes first, as these style bits mean other things elsewhere. The type is a
        // number and not a flag, hence the mask: BS_AUTOCHECKBOX (3) shares bits with BS_GROUPBOX
        // (7) but is not equal to it.
        if (lstrcmpiW(kind, WC_BUTTONW) == 0 && (GetWindowLongPtrW(hwnd, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX) {
            if (message == WM_ERASEBKGND) {
                eraseGroupBox(hwnd, reinterpret_cast<HDC>(wParam));
                return TRUE;
            }
            result = DefSubclassProc(hwnd, message, wParam, lParam);
            paintFocusMarkOver(hwnd);
            return result;
        }
    }
    if (message == WM_SETFOCUS || message == WM_KILLFOCUS) {
        // The control deals with the focus change first, and the frame follows. An onMessage that
        // returns true for these messages skips both.
        result = DefSubclassProc(hwnd, message, wParam, lParam);
        focusMarkMoved(hwnd);
        return result;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

// While this lives, Control::of finds no wrapper, so reflectToControl returns false for the
// control's notifications. Not to be nested: the end of the inner one would already set the
// subclass again.
Control::Unwrapped::Unwrapped(Control& control) : control_(control)
{
    RemoveWindowSubclass(control_.hwnd_, subclassProc, subclassId);
}

Control::Unwrapped::~Unwrapped()
{
    SetWindowSubclass(control_.hwnd_, subclassProc, subclassId, reinterpret_cast<DWORD_PTR>(&control_));
}

Control* Control::of(HWND hwnd)
{
    // Asked of the control itself: its subclass answers with its reference data; any other
    // window leaves a message of our block unanswered (0).
    if (hwnd == nullptr)
        return nullptr;
    return reinterpret_cast<Control*>(SendMessageW(hwnd, WrapperOf, wrapperQuestion, 0));
}

bool reflectToControl(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // lParam is 0 for a menu or an accelerator, which have no control to go back to.
    if (message == WM_COMMAND && lParam != 0) {
        if (Control* control = Control::of(reinterpret_cast<HWND>(lParam))) {
            result = control->command(HIWORD(wParam));
            return true;
        }
    }
    if (message == WM_NOTIFY) {
        auto& header = *reinterpret_cast<NMHDR*>(lParam);
        if (Control* control = Control::of(header.hwndFrom)) {
            result = control->notify(header);
            return true;
        }
    }
    return false;
}

} // namespace vk2l::win

namespace vk2l::win {

SIZE buttonSize(const Control& button, bool checkBox)
{
    // The zero width asks for both measures, as BCM_GETIDEALSIZE takes another cx as a given
    // width.
    SIZE size{0, 0};
    if (SendMessageW(button.hwnd(), BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&size)) && size.cx > 0 && size.cy > 0)
        return size;
    const UINT dpi = windowDpi(button.hwnd());
    // Without an answer, a caption of 60 by 15 at 96 DPI makes a push button of 76 by 25; a check
    // box is at least 17 high, whatever its font.
    const SIZE text = button.captionExtent();
    if (checkBox)
        return {text.cx + GetSystemMetricsForDpi(SM_CXMENUCHECK, dpi) + scaled(8, dpi), std::max<LONG>(text.cy, scaled(17, dpi))};
    return {text.cx + scaled(16, dpi), text.cy + scaled(10, dpi)};
}

} // namespace vk2l::win
