/*
 * Converts between UTF-16 and 8-bit text in two passes: a first call without a buffer returns the
 * length needed, and a second fills a string of exactly that length.
 */
#include "platform/text/windows_text.h"

#include <windows.h>

namespace vk2l {

std::string narrowText(std::wstring_view wide)
{
    if (wide.empty())
        return {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), length, nullptr, nullptr);
    return text;
}

std::wstring wideText(std::string_view text)
{
    if (text.empty())
        return {};
    UINT codePage = CP_UTF8;
    // With MB_ERR_INVALID_CHARS malformed UTF-8 gives 0 instead of substitute characters, and that
    // 0 selects the fallback. A lone 0xE9 byte, for example, ends up read in the system code page.
    int length = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (length == 0) {
        codePage = CP_ACP;
        length = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

} // namespace vk2l
