/*
 * Wraps one window in a C++ object and routes its messages. createPane() registers the class and
 * makes the window; procedure() ties the object to it through GWLP_USERDATA and passes messages on
 * to the virtual handle(). There reflectToControl() has the first say, then come the focus mark
 * and the track bars, and DefWindowProcW takes the rest.
 */
#include "win/pane.h"

#include "win/control.h"
#include "win/focus_mark.h"
#include "win/track_bar.h"

#include <stdexcept>
#include <string>

namespace vk2l::win {

namespace {
const wchar_t className[] = L"VK2LPane";
}

Pane::~Pane()
{
    // The pointer is cleared first, so that messages sent while the window goes no longer reach
    // this object. A window with a parent is left for that parent to destroy.
    if (hwnd_ != nullptr && IsWindow(hwnd_)) {
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        if (GetParent(hwnd_) == nullptr)
            DestroyWindow(hwnd_);
    }
}

void Pane::createPane(HWND parent, const wchar_t* title, DWORD style, DWORD exStyle, int id)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(1));
    windowClass.lpszClassName = className;
    // From the second pane on this fails because the class exists already, which does no harm: the
    // check that counts is the one on the window.
    RegisterClassExW(&windowClass);
    hwnd_ = CreateWindowExW(exStyle | WS_EX_CONTROLPARENT, className, title, style, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, parent,
                            parent != nullptr ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)) : nullptr,
                            windowClass.hInstance, this);
    if (hwnd_ == nullptr)
        throw std::runtime_error("Wine's window system could not start: no window could be made (error "
                                 + std::to_string(GetLastError()) + ")");
}

LRESULT Pane::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (reflectToControl(message, wParam, lParam, result))
        return result;
    if (message == WM_PAINT) {
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(hwnd_, &paint);
        paintFocusMark(hwnd_, dc);
        EndPaint(hwnd_, &paint);
        return 0;
    }
    if (message == WM_PRINTCLIENT) {
        paintFocusMark(hwnd_, reinterpret_cast<HDC>(wParam));
        return 0;
    }
    // lParam is the bar's handle; it is 0 for a scroll bar of the window itself.
    if (message == WM_HSCROLL && lParam != 0) {
        if (auto* bar = dynamic_cast<TrackBar*>(Control::of(reinterpret_cast<HWND>(lParam))))
            bar->scrolled();
        return 0;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK Pane::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // hwnd_ is set here, before CreateWindowExW returns, since handle() already needs it for the
    // messages sent during creation.
    if (message == WM_NCCREATE) {
        auto* self = static_cast<Pane*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Pane*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return self->handle(message, wParam, lParam);
}

} // namespace vk2l::win
