/*
 * Converts the window's placement to one line of five comma-separated integers and back, and keeps
 * that line in the settings store. Writing checks nothing, while reading accepts only the exact
 * form with values in range, so whatever the store holds is checked before a window uses it.
 */
#include "launch/window_placement.h"

#include "launch/launcher_settings.h"
#include "platform/store/registry.h"

#include <charconv>

namespace vk2l {

namespace {

// A window larger than this is no window a desktop shows; such a number is damage.
constexpr int largestSide = 100'000;

} // namespace

std::string placementText(const WindowPlacement& placement)
{
    return std::to_string(placement.left) + ',' + std::to_string(placement.top) + ',' + std::to_string(placement.width)
           + ',' + std::to_string(placement.height) + ',' + (placement.maximised ? '1' : '0');
}

std::optional<WindowPlacement> placementFromText(const std::string& text)
{
    // Four positions and sizes, then the maximised flag, read as a number too.
    int numbers[5] = {};
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    for (int i = 0; i < 5; ++i) {
        if (i > 0) {
            // A comma must stand before every number but the first: "275,186" stops here at i = 2,
            // because the text has ended.
            if (at == end || *at != ',')
                return std::nullopt;
            ++at;
        }
        // from_chars takes a minus sign but no leading space or plus, and reports a number too
        // large for int as an error.
        const auto [next, error] = std::from_chars(at, end, numbers[i]);
        if (error != std::errc() || next == at)
            return std::nullopt;
        at = next;
    }
    // Text left after the fifth number, as in "275,186,778,440,0,1", rejects the whole.
    if (at != end)
        return std::nullopt;
    const WindowPlacement placement{numbers[0], numbers[1], numbers[2], numbers[3], numbers[4] != 0};
    const auto inRange = [](int value, int low, int high) { return value >= low && value <= high; };
    // Left and top may be negative, but width and height must be at least 1. The flag is checked
    // as the number read, since the bool would already have turned 2 into true.
    if (!inRange(placement.width, 1, largestSide) || !inRange(placement.height, 1, largestSide)
        || !inRange(placement.left, -largestSide, largestSide) || !inRange(placement.top, -largestSide, largestSide)
        || !inRange(numbers[4], 0, 1))
        return std::nullopt;
    return placement;
}

std::optional<WindowPlacement> readWindowPlacement()
{
    try {
        TRegistry registry;
        if (!registry.OpenKey(launcherKey(), false) || !registry.ValueExists(setting::WindowPlacement))
            return std::nullopt;
        return placementFromText(registry.ReadString(setting::WindowPlacement));
    } catch (const std::exception&) {
        // A damaged store is reported by the start-up's own reading, which comes next.
        return std::nullopt;
    }
}

void storeWindowPlacement(const WindowPlacement& placement)
{
    TRegistry registry;
    registry.OpenKey(launcherKey(), true);
    registry.WriteString(setting::WindowPlacement, placementText(placement));
}

} // namespace vk2l
