#pragma once

#include <windows.h>

namespace vk2l::win {

// Sizes are written for 96 DPI and scaled by the DPI of the window that shows them.
inline int scaled(int size96, UINT dpi) { return MulDiv(size96, static_cast<int>(dpi), 96); }
UINT windowDpi(HWND window);

// The system's message font at a DPI, made once per DPI and kept for the life of the program.
HFONT messageFont(UINT dpi);

} // namespace vk2l::win
