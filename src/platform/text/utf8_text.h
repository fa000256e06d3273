#pragma once

#include <string>
#include <string_view>

namespace vk2l {

// Whether text is well-formed UTF-8: no stray continuation byte, no overlong form, no surrogate,
// nothing above U+10FFFF.
bool isUtf8(std::string_view text);

// The text of an old zip made on Windows without the UTF-8 flag, in the OEM code page its tools
// wrote (437, which Western Windows uses), as UTF-8. Every byte decodes.
std::string utf8FromCodePage437(std::string_view bytes);

// Wide characters (UTF-32 on POSIX, UTF-16 on Windows) as UTF-8; empty when they are not
// characters (a lone surrogate, a value above U+10FFFF).
std::string utf8FromWide(std::wstring_view wide);

// Bytes shown in a message: ASCII letters, digits and punctuation as they are, every other byte
// as \xHH, so that a name that is no text can still be named.
std::string escapedBytes(std::string_view bytes);

// A name shown in a message: its control bytes as \xHH, everything else (other scripts too) as
// it is.
std::string escapedControls(std::string_view name);

} // namespace vk2l
