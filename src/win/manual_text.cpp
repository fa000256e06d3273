/*
 * Turns HTML into plain text in one pass from left to right, building the result in one growing
 * string. manualText finds the next '<' or '&', passes the characters before it through its text
 * helper, then acts on the tag or hands the entity to entity(). Line breaks go through newLines,
 * which looks at the end of the output, so neighbouring block tags do not pile up blank lines.
 * Three pieces of state last from one tag to another: whether a heading is open, whether
 * preformatted text is open, and the address of the open link.
 */
#include "win/manual_text.h"

#include "platform/text/ascii_case.h"

#include <cctype>

namespace vk2l::win {

namespace {

// Folds byte by byte, so the result is as long as the input and a position found in it also holds
// in the original. attribute() and the search for closing tags depend on that.
std::string lower(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// The name is looked up in the folded copy, but the value is cut from the tag as written, since an
// address may depend on its case. A quoted value ends at the same kind of quote, an unquoted one
// at a space. An absent attribute gives an empty string.
std::string attribute(std::string_view tag, std::string_view name)
{
    const std::string folded = lower(tag);
    const std::size_t at = folded.find(std::string(name) + "=");
    if (at == std::string::npos)
        return {};
    std::size_t start = at + name.size() + 1;
    const char quote = start < tag.size() ? tag[start] : ' ';
    if (quote == '"' || quote == '\'') {
        const std::size_t end = tag.find(quote, start + 1);
        return std::string(tag.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1));
    }
    const std::size_t end = tag.find_first_of(" >", start);
    return std::string(tag.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

// Appends the UTF-8 text of one entity, given without its '&' and ';'. Names match in exact case.
void entity(std::string& out, std::string_view name)
{
    static constexpr struct {
        const char* name;
        const char* text;
    } known[] = {{"amp", "&"},
                 {"lt", "<"},
                 {"gt", ">"},
                 {"quot", "\""},
                 {"apos", "'"},
                 {"nbsp", " "},
                 {"middot", "\xC2\xB7"},
                 {"times", "\xC3\x97"},
                 {"copy", "\xC2\xA9"},
                 {"laquo", "\xC2\xAB"},
                 {"raquo", "\xC2\xBB"},
                 {"lsquo", "\xE2\x80\x98"},
                 {"rsquo", "\xE2\x80\x99"},
                 {"ldquo", "\xE2\x80\x9C"},
                 {"rdquo", "\xE2\x80\x9D"},
                 {"mdash", "\xE2\x80\x94"},
                 {"ndash", "\xE2\x80\x93"},
                 {"hellip", "\xE2\x80\xA6"},
                 {"rarr", "\xE2\x86\x92"},
                 {"larr", "\xE2\x86\x90"}};
    for (const auto& e : known) {
        if (name == e.name) {
            out += e.text;
            return;
        }
    }
    if (!name.empty() && name[0] == '#') {
        const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
        unsigned long code = 0;
        for (const char c : name.substr(hex ? 2 : 1)) {
            const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                            : hex && std::isxdigit(static_cast<unsigned char>(c)) ? std::tolower(c) - 'a' + 10
                                                                               : -1;
            // Testing before the multiplication keeps code small: at most 0x10FFFF * 16 + 15,
            // which fits 32 bits, however many digits follow.
            if (digit < 0 || code > 0x10FFFF) {
                code = 0xFFFD; // not a number: the replacement character
                break;
            }
            code = code * (hex ? 16 : 10) + static_cast<unsigned long>(digit);
        }
        // The encoder below writes three bytes at most, so a code that would need four becomes
        // U+FFFD.
        if (code > 0xFFFF)
            code = 0xFFFD;
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            // For example &#8217; is 0x2019: 0xE0 | 2, 0x80 | 0, 0x80 | 0x19 give E2 80 99.
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        return;
    }
    // An unknown name goes back as it was written, so &foo; stays visible to the reader.
    out += '&';
    out += name;
    out += ';';
}

} // namespace

std::string manualText(std::string_view html)
{
    std::string out;
    std::string heading; // the heading being read, to underline
    bool inHeading = false;
    bool pre = false;
    std::string href;
    // Makes the output end in at least count line breaks, adding just the missing ones: after one
    // CR LF, newLines(2) adds one more. Trailing spaces go first, as they would hide the breaks
    // from the count. Empty output stays empty, so the text never starts with blank lines.
    const auto newLines = [&](int count) {
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
        int have = 0;
        for (std::size_t i = out.size(); i >= 2 && out.compare(i - 2, 2, "\r\n") == 0; i -= 2)
            ++have;
        if (out.empty())
            return;
        for (; have < count; ++have)
            out += "\r\n";
    };
    const auto text = [&](std::string_view piece) {
        for (const char c : piece) {
            const bool space = c == ' ' || c == '\n' || c == '\r' || c == '\t';
            if (pre) {
                if (c == '\n')
                    out += "\r\n";
                else if (c != '\r')
                    out += c;
                continue;
            }
            if (space) {
                // A run of white space becomes one space, and none is added after a line break or
                // a tab, so the indentation of the HTML source does not show.
                if (!out.empty() && out.back() != ' ' && out.back() != '\n' && out.back() != '\t')
                    out += ' ';
            } else {
                out += c;
            }
            if (inHeading && !space)
                heading += c;
            else if (inHeading && !heading.empty())
                heading += ' ';
        }
    };
    std::size_t at = 0;
    while (at < html.size()) {
        const std::size_t open = html.find_first_of("<&", at);
        text(html.substr(at, open == std::string_view::npos ? std::string_view::npos : open - at));
        if (open == std::string_view::npos)
            break;
        if (html[open] == '&') {
            const std::size_t end = html.find(';', open);
            // A ';' more than 10 characters away belongs to later text, so the '&' is taken as a
            // plain character and reading goes on right behind it.
            if (end == std::string_view::npos || end - open > 10) {
                text("&");
                at = open + 1;
                continue;
            }
            std::string decoded;
            entity(decoded, html.substr(open + 1, end - open - 1));
            text(decoded);
            at = end + 1;
            continue;
        }
        if (html.compare(open, 4, "<!--") == 0) {
            const std::size_t end = html.find("-->", open);
            at = end == std::string_view::npos ? html.size() : end + 3;
            continue;
        }
        const std::size_t close = html.find('>', open);
        if (close == std::string_view::npos)
            break;
        const std::string_view tag = html.substr(open + 1, close - open - 1);
        at = close + 1;
        const bool ending = !tag.empty() && tag[0] == '/';
        std::string name = lower(tag.substr(ending ? 1 : 0, tag.find_first_of(" \t\r\n/", ending ? 1 : 0) - (ending ? 1 : 0)));
        // Reading resumes at the closing tag itself, which then passes through the loop without
        // effect. The test for !ending matters: otherwise that closing tag would start another
        // search and could drop the rest of the manual.
        if (!ending && (name == "script" || name == "style" || name == "head" || name == "title")) {
            const std::size_t end = lower(html.substr(at)).find("</" + name);
            at = end == std::string::npos ? html.size() : at + end;
            continue;
        }
        if (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6') {
            if (!ending) {
                newLines(2);
                inHeading = true;
                heading.clear();
            } else {
                // Underlined as long as the heading reads (its characters, not its bytes).
                inHeading = false;
                while (!out.empty() && out.back() == ' ')
                    out.pop_back();
                // UTF-8 continuation bytes (10xxxxxx) are not counted: "Café" has 5 bytes but gets
                // 4 underline characters.
                std::size_t characters = 0;
                for (const char c : heading)
                    characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
                while (characters > 0 && heading.back() == ' ') {
                    heading.pop_back();
                    --characters;
                }
                out += "\r\n" + std::string(characters, name[1] == '1' ? '=' : '-');
                newLines(2);
            }
        } else if (name == "p" || name == "ul" || name == "ol" || name == "table" || name == "dl" || name == "blockquote") {
            newLines(2);
        } else if (name == "pre") {
            newLines(2);
            pre = !ending;
        } else if (name == "br" || name == "tr" || name == "div" || name == "dt") {
            newLines(1);
        } else if (name == "li" && !ending) {
            newLines(1);
            out += "  \xE2\x80\xA2 ";
        } else if (name == "dd" && !ending) {
            newLines(1);
            out += "    ";
        } else if ((name == "td" || name == "th") && !ending) {
            // The first cell of a row follows the line break of its tr and gets no tab; later
            // cells do.
            if (!out.empty() && out.back() != '\n')
                out += '\t';
        } else if (name == "a") {
            // The address waits in href until the closing tag, so it comes after the link's words.
            // A target within the page, such as #top, is not written.
            if (!ending) {
                href = attribute(tag, "href");
            } else if (!href.empty() && href[0] != '#') {
                out += " [" + href + "]";
                href.clear();
            }
        }
    }
    // Called for its trimming of trailing spaces; the loop then removes the line breaks, the one
    // just added included.
    newLines(1);
    while (out.size() >= 2 && out.compare(out.size() - 2, 2, "\r\n") == 0)
        out.resize(out.size() - 2);
    return out;
}

} // namespace vk2l::win
