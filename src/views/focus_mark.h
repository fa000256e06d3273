#pragma once

namespace vk2l {

// The mark around the control that has the keyboard's focus, in both windows: a frame this many
// pixels wide (at 96 DPI; scaled with the window's) just outside the control, in the style's
// highlight colour, so that a player sees at once where the keys go. The toolkits' own marks (a
// dotted 1-pixel outline, a faint glow) are easily missed.
inline constexpr int focusMarkPixels = 2;

} // namespace vk2l
