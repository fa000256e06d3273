#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vk2l {

// A box's text too long for its screen (a conflict question about a hundred pairs of mods) in
// the three parts both windows show instead: its first lines, the rest to scroll or expand, and
// its last line (the question) beside the buttons. Together they are the text, word for word;
// blank lines before the last line end the middle part.
struct LongMessage {
    std::vector<std::string> head;
    std::vector<std::string> details;
    std::string last;
};

// Lines shown above the part that scrolls or expands.
inline constexpr std::size_t longMessageHeadLines = 5;

// The text's lines (split at "\n"; a "\r" before it is dropped).
std::vector<std::string> messageLines(std::string_view text);

// The parts of a text of more than longMessageHeadLines + 1 lines.
LongMessage splitLongMessage(const std::vector<std::string>& lines);

} // namespace vk2l
