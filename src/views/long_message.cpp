/*
 * Cuts a box's text into lines and divides them so that the opening and the last line stay in view
 * while the middle scrolls or expands. expandableMessage does its own cutting with messageLines,
 * while splitLongMessage takes lines already cut. Both drop the blank lines just before the last
 * one.
 */
#include "views/long_message.h"

namespace vk2l {

std::vector<std::string> messageLines(std::string_view text)
{
    std::vector<std::string> lines;
    // The result is never empty: an empty text gives one empty line, and "a\n" gives "a" and an
    // empty line.
    for (std::size_t at = 0;;) {
        const std::size_t end = text.find('\n', at);
        std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos)
            return lines;
        at = end + 1;
    }
}

LongMessage splitLongMessage(const std::vector<std::string>& lines)
{
    LongMessage parts;
    if (lines.empty())
        return parts;
    // The last line is held back first, so a short text never shows it twice: 3 lines give a head
    // of 2, no details and the last; 8 lines give 5, 2 and the last.
    const std::size_t head = std::min(longMessageHeadLines, lines.size() - 1);
    std::size_t end = lines.size() - 1;
    const auto blank = [](const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; };
    while (end > head && blank(lines[end - 1]))
        --end;
    parts.head.assign(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(head));
    parts.details.assign(lines.begin() + static_cast<std::ptrdiff_t>(head), lines.begin() + static_cast<std::ptrdiff_t>(end));
    parts.last = lines.back();
    return parts;
}

ExpandableMessage expandableMessage(std::string_view text, std::string_view details, bool textFits)
{
    const std::vector<std::string> lines = messageLines(text);
    if (textFits || lines.size() < 3)
        return {std::string(text), std::string(details)};
    std::size_t end = lines.size() - 1;
    const auto blank = [](const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; };
    while (end > 1 && blank(lines[end - 1]))
        --end;
    ExpandableMessage parts{lines.front() + "\r\n\r\n" + lines.back(), {}};
    // The lines "A", "B", "" and "Q" give "A", a blank line and "Q" as the shown text, and "B" as
    // the details.
    for (std::size_t i = 1; i < end; ++i)
        parts.details += (i == 1 ? "" : "\r\n") + lines[i];
    if (!details.empty())
        parts.details += (parts.details.empty() ? "" : "\r\n\r\n") + std::string(details);
    return parts;
}

} // namespace vk2l
