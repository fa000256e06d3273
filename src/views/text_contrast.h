#pragma once

namespace vk2l {

// Colours as a window's style gives them, and the contrast of text against its background as
// accessibility guidelines measure it (1:1 for equal colours up to 21:1 for black on white).
struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;

    bool operator==(const Rgb&) const = default;
};

double contrastRatio(Rgb text, Rgb background);

// The contrast normal text needs to be readable.
inline constexpr double readableContrast = 4.5;

// The colour to draw text that should look like wanted (a mod's grey) on background: wanted
// itself when it is readable there, else wanted moved toward black or white, whichever reads
// better on background, just far enough to be readable. A grey row stays greyer than the rows
// around it wherever the background leaves room for it.
Rgb readableOn(Rgb background, Rgb wanted);

} // namespace vk2l
