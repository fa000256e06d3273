/*
 * Keeps a DPI as a property on the top-level window, where windowDpi finds it from a window at any
 * depth inside, and caches one message font for each DPI behind a mutex.
 */
#include "win/dpi.h"

#include <map>
#include <mutex>

namespace vk2l::win {

namespace {
const wchar_t dpiProperty[] = L"VK2L.Dpi";
}

UINT windowDpi(HWND window)
{
    if (window == nullptr)
        return 96;
    // GetPropW gives null for a property that was never set, so 0 means "not told" and the system
    // is asked instead.
    if (const HWND top = GetAncestor(window, GA_ROOT); top != nullptr)
        if (const auto told = reinterpret_cast<UINT_PTR>(GetPropW(top, dpiProperty)); told != 0)
            return static_cast<UINT>(told);
    const UINT dpi = GetDpiForWindow(window);
    return dpi != 0 ? dpi : 96;
}

void rememberDpi(HWND topLevel, UINT dpi)
{
    SetPropW(topLevel, dpiProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(dpi)));
}

void forgetDpi(HWND topLevel) { RemovePropW(topLevel, dpiProperty); }

HFONT messageFont(UINT dpi)
{
    static std::mutex guard;
    static std::map<UINT, HFONT> fonts;
    const std::lock_guard lock(guard);
    if (const auto found = fonts.find(dpi); found != fonts.end())
        return found->second;
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    HFONT font = nullptr;
    if (SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi))
        font = CreateFontIndirectW(&metrics.lfMessageFont);
    if (font == nullptr) {
        // No per-DPI metrics (an older system): the 96-DPI font, scaled.
        metrics.cbSize = sizeof metrics;
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        // The height keeps its sign through MulDiv: -12 at 144 DPI becomes -18.
        metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi), 96);
        font = CreateFontIndirectW(&metrics.lfMessageFont);
    }
    // The map goes on handing out this handle, so a caller must not delete the font.
    fonts.emplace(dpi, font);
    return font;
}

} // namespace vk2l::win
