/*
 * Cuts text into views at separator characters without copying, so the text must outlive the
 * pieces.
 */
#include "platform/text/text_split.h"

namespace vk2l {

std::vector<std::string_view> splitTextAtAny(std::string_view text, std::string_view separators)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find_first_of(separators, start);
        if (end == std::string_view::npos) {
            // After a final separator start equals the text's size, so "a\" ends with an empty
            // piece.
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::vector<std::string_view> splitText(std::string_view text, char separator)
{
    return splitTextAtAny(text, std::string_view(&separator, 1));
}

} // namespace vk2l
