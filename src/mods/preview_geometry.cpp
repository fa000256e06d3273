#include "mods/preview_geometry.h"

#include <cmath>
#include <cstdint>

namespace vk2l {

std::optional<PreviewRect> previewRect(int pictureWidth, int pictureHeight, int boxWidth, int boxHeight)
{
    if (pictureHeight <= 0 || boxHeight <= 0)
        return std::nullopt;
    // The drawn width is worked out in floating point, truncated, and kept in 16 bits, as the
    // launcher always did: 1280 × 720 gives 439 in the form's box, a square 247.
    const double scaled = std::trunc(double(boxHeight) / double(pictureHeight) * double(pictureWidth));
    const int drawn = static_cast<std::uint16_t>(static_cast<long long>(scaled));
    const int left = boxWidth / 2 - drawn / 2;
    return PreviewRect{left, 0, left + drawn, boxHeight};
}

} // namespace vk2l
