#pragma once

namespace vk2l {

// The form's client area at 96 DPI, which both windows open at and never go below (scaled by
// the screen's DPI).
inline constexpr int formClientWidth = 778;
inline constexpr int formClientHeight = 440;

} // namespace vk2l
