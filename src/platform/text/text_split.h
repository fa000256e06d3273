#pragma once

#include <string_view>
#include <vector>

namespace vk2l {

// The pieces of text between the separators, in order, empty ones included ("a\\b" at '\\'
// gives "a" and "b"; "" gives one empty piece). The pieces point into text.
std::vector<std::string_view> splitText(std::string_view text, char separator);

// The same with any of several separator characters.
std::vector<std::string_view> splitTextAtAny(std::string_view text, std::string_view separators);

} // namespace vk2l
