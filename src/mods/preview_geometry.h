#pragma once

#include <optional>

namespace vk2l {

// Where the preview draws a mod's screenshot in the 329 × 247 picture box: at the box's full
// height, with its aspect ratio kept, centred on column 164. A picture wider than the box is cut
// at both sides; a narrower one leaves bars of the button face beside it.
struct PreviewRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const PreviewRect&, const PreviewRect&) = default;
};

inline constexpr int previewWidth = 329;
inline constexpr int previewHeight = 247;

// Nothing for a picture without height: the preview shows "No screenshot available" then.
std::optional<PreviewRect> previewRect(int pictureWidth, int pictureHeight);

} // namespace vk2l
