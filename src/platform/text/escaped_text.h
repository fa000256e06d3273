#pragma once

#include <string>
#include <string_view>

namespace vk2l {

// One line of text for the launcher's own files (the settings store's, the backup's record): a
// backslash, CR, LF and the other control bytes written as \\, \r, \n and \xHH, and with
// escapeEquals "=" as \= (in a name before "="). Every other byte stays as it is.
std::string escapedText(std::string_view text, bool escapeEquals = false);

// The text back. An escape that is not one of those leaves the text as far as it got and says
// why in problem ("unknown escape "\q"", "a backslash ends the line", ...); problem is empty
// otherwise.
std::string unescapedText(std::string_view escaped, std::string& problem);

// The length of the start of escaped that comes before the first stop character that is not
// escaped (the whole length when there is none).
std::size_t escapedLengthUntil(std::string_view escaped, char stop);

} // namespace vk2l
