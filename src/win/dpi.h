#pragma once

#include <windows.h>

namespace vk2l::win {

// Sizes are written for 96 DPI and scaled by the DPI of the window that shows them.
inline int scaled(int size96, UINT dpi) { return MulDiv(size96, static_cast<int>(dpi), 96); }
// The DPI of the top-level window that holds window: the one its last WM_DPICHANGED named, else
// the system's. The system tells a window its new DPI in that message; the sizes laid out while
// it is handled must already be the new DPI's.
UINT windowDpi(HWND window);
void rememberDpi(HWND topLevel, UINT dpi);
void forgetDpi(HWND topLevel); // before the window goes

// The system's message font at a DPI, made once per DPI and kept for the life of the program.
HFONT messageFont(UINT dpi);

} // namespace vk2l::win
