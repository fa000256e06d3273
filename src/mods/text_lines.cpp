/*
 * Splits text into lines in one forward pass; a file is read whole first.
 */
#include "mods/text_lines.h"

#include "platform/fs/file_ops.h"

namespace vk2l {

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        // CR LF is skipped as one end: "a\r\nb" resumes at 3, but "a\n\rb" gives an empty line
        // between a and b.
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

std::vector<std::string> readTextLines(const std::filesystem::path& file) { return splitLines(readWholeFile(file)); }

} // namespace vk2l
