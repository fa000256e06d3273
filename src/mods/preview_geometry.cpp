#include "mods/preview_geometry.h"

#include <cmath>
#include <cstdint>

namespace vk2l {

std::optional<PreviewRect> previewRect(int pictureWidth, int pictureHeight)
{
    if (pictureHeight <= 0)
        return std::nullopt;
    // The drawn width is worked out in floating point, truncated, and kept in 16 bits, as the
    // launcher always did: 1280 × 720 gives 439, a square 247.
    const double scaled = std::trunc(double(previewHeight) / double(pictureHeight) * double(pictureWidth));
    const int drawn = static_cast<std::uint16_t>(static_cast<long long>(scaled));
    const int left = previewWidth / 2 - drawn / 2;
    return PreviewRect{left, 0, left + drawn, previewHeight};
}

} // namespace vk2l
