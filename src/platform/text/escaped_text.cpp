/*
 * Writes text so that it fits on one line, and reads it back. Unescaping what escapedText()
 * produced gives the original bytes again, with or without escapeEquals. To split a line at a
 * separator, measure with escapedLengthUntil() first and unescape afterwards, since unescaping
 * makes escaped and bare separators look alike.
 */
#include "platform/text/escaped_text.h"

#include <charconv>

namespace vk2l {

std::string escapedText(std::string_view text, bool escapeEquals)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\')
            out += "\\\\";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c == '=' && escapeEquals)
            out += "\\=";
        else if (byte < 0x20 || byte == 0x7F)
            out += {'\\', 'x', hex[byte >> 4], hex[byte & 15]};
        else
            out += c;
    }
    return out;
}

std::string unescapedText(std::string_view escaped, std::string& problem)
{
    problem.clear();
    std::string out;
    for (std::size_t at = 0; at < escaped.size();) {
        const char c = escaped[at++];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (at >= escaped.size()) {
            problem = "a backslash ends the line";
            return out;
        }
        const char code = escaped[at++];
        switch (code) {
        case '\\': out += '\\'; break;
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        case '=': out += '='; break;
        case 'x': {
            unsigned value = 0;
            // The length is tested before from_chars may touch the two characters, and its end
            // pointer must lie past both, so "\x4G" is refused after one digit.
            if (at + 2 > escaped.size()
                || std::from_chars(escaped.data() + at, escaped.data() + at + 2, value, 16).ptr != escaped.data() + at + 2) {
                problem = "\"\\x\" without two hexadecimal digits";
                return out;
            }
            at += 2;
            out += static_cast<char>(value);
            break;
        }
        default:
            problem = std::string("unknown escape \"\\") + code + "\"";
            return out;
        }
    }
    return out;
}

std::size_t escapedLengthUntil(std::string_view escaped, char stop)
{
    for (std::size_t at = 0; at < escaped.size(); ++at) {
        // Skips the character after a backslash, whatever it is: in "a\=b=c" the first bare "=" is
        // at 4.
        if (escaped[at] == '\\')
            ++at;
        else if (escaped[at] == stop)
            return at;
    }
    return escaped.size();
}

} // namespace vk2l
