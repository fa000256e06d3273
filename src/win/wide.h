#pragma once

#include "platform/text/windows_text.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace vk2l::win {

// The core's texts are UTF-8; every call into the system takes UTF-16.
inline std::wstring wide(std::string_view text) { return wideText(text); }
inline std::string narrow(std::wstring_view text) { return narrowText(text); }

// The launcher's texts break lines with CR LF already; a lone LF (a readme written on Linux) does
// not break a line in an edit control.
std::wstring editLines(std::string_view text);

} // namespace vk2l::win
