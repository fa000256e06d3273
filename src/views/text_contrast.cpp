/*
 * Measures the contrast of two colours by their relative luminance and, where a wanted text colour
 * is too faint, searches for the nearest readable mix of it with black or white.
 */
#include "views/text_contrast.h"

#include <algorithm>
#include <cmath>

namespace vk2l {

namespace {

double channel(int value)
{
    const double c = std::clamp(value, 0, 255) / 255.0;
    // Undoes the sRGB encoding, so that the weights in luminance apply to linear light.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(Rgb colour)
{
    return 0.2126 * channel(colour.red) + 0.7152 * channel(colour.green) + 0.0722 * channel(colour.blue);
}

int mix(int from, int to, double amount) { return static_cast<int>(std::lround(from + (to - from) * amount)); }

Rgb mixed(Rgb from, Rgb to, double amount)
{
    return {mix(from.red, to.red, amount), mix(from.green, to.green, amount), mix(from.blue, to.blue, amount)};
}

} // namespace

double contrastRatio(Rgb text, Rgb background)
{
    const double a = luminance(text);
    const double b = luminance(background);
    // The lighter colour goes on top, so the order of the arguments does not matter. Black and
    // white give 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Rgb readableOn(Rgb background, Rgb wanted)
{
    if (contrastRatio(wanted, background) >= readableContrast)
        return wanted;
    const Rgb black{0, 0, 0};
    const Rgb white{255, 255, 255};
    const Rgb extreme = contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
    // The contrast grows steadily on the way to the extreme: the least step that is readable.
    int low = 0;
    // Steps are 256ths of the way, and 256 is the extreme itself, returned untested when no
    // smaller step will do. It is readable by then: the better of black and white reaches at least
    // about 4.58 on any background, just over the 4.5 needed.
    int high = 256;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (contrastRatio(mixed(wanted, extreme, middle / 256.0), background) >= readableContrast)
            high = middle;
        else
            low = middle + 1;
    }
    return mixed(wanted, extreme, low / 256.0);
}

} // namespace vk2l
