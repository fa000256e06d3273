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

// A box's text with details the player may expand (the conflict question with the mod that wins
// each file). A text that fits its screen is shown whole, its details below it. One that does not
// shows its first line and its last (the question, by the buttons); every line between them goes
// to the top of the details, a blank line, then the details: the box and its buttons stay on the
// screen however many lines the text has. Lines joined by CR LF.
struct ExpandableMessage {
    std::string shown;
    std::string details;
};
ExpandableMessage expandableMessage(std::string_view text, std::string_view details, bool textFits);

} // namespace vk2l
