/*
 * Converts text to UTF-16 and puts a CR before each lone LF, leaving existing CR LF pairs as they
 * are.
 */
#include "win/wide.h"

namespace vk2l::win {

std::wstring editLines(std::string_view text)
{
    const std::wstring in = wide(text);
    std::wstring out;
    out.reserve(in.size() + in.size() / 16);
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] == L'\n' && (i == 0 || in[i - 1] != L'\r'))
            out += L'\r';
        out += in[i];
    }
    return out;
}

} // namespace vk2l::win
