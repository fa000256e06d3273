#pragma once

#include <optional>

namespace vk2l {

// Where the preview draws a mod's screenshot in its picture box: at the box's full height, with
// its aspect ratio kept, centred on the box's middle column (164 in the form's 329 × 247 box). A
// picture wider than the box is cut at both sides; a narrower one leaves bars of the button face
// beside it.
struct PreviewRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const PreviewRect&, const PreviewRect&) = default;
};

// The picture box as the form has it; the window's box grows from there.
inline constexpr int previewWidth = 329;
inline constexpr int previewHeight = 247;

// Nothing for a picture or a box without height: the preview shows "No screenshot available" then.
std::optional<PreviewRect> previewRect(int pictureWidth, int pictureHeight, int boxWidth = previewWidth,
                                       int boxHeight = previewHeight);

} // namespace vk2l
