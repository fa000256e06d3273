/*
 * Holds a settings file as one byte string plus a table of its lines, and answers reads and edits
 * from that table. Indexing records the kind of each line and the offsets of its name and value; a
 * lookup walks from a section's header to the next header. An edit changes the string and then
 * rebuilds the whole table, because the old offsets no longer fit. set neither quotes nor checks
 * what it is given: callers use storedValue and isWritable for that beforehand.
 */
#include "gamesettings/profile_text.h"

#include "platform/text/ascii_case.h"

#include <utility>

namespace vk2l {

namespace {

constexpr std::string_view lineBreak = "\r\n";
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// Wine's reader takes Ctrl-Z for a blank too: DOS editors ended files with it.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A'; }

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Wine's reader keeps names and values as C strings: a NUL ends them where it stands.
std::string_view beforeNul(std::string_view text) { return text.substr(0, text.find('\0')); }

// Two characters are needed so that a lone quote is not taken for both ends. Just one pair comes
// off, which storedValue counts on.
std::string_view unquoted(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

} // namespace

ProfileText::ProfileText(std::string contents) : contents_(std::move(contents)) { index(); }

void ProfileText::index()
{
    lines_.clear();
    const std::string_view all = contents_;
    const auto offsetOf = [&](std::string_view part) { return static_cast<std::size_t>(part.data() - all.data()); };
    // Notepad puts the mark in front of files it saves as UTF-8; Wine's reader skips it, so
    // "[Graphics]" right after it is still the game's section.
    bodyBegin_ = all.starts_with(byteOrderMark) ? byteOrderMark.size() : 0;
    std::size_t at = bodyBegin_;
    while (at < all.size()) {
        Line line;
        line.begin = at;
        line.end = all.find_first_of("\r\n", at);
        if (line.end == std::string_view::npos)
            line.end = all.size();
        line.next = line.end;
        // CR LF counts as one break. next stays equal to end only on a last line without a break,
        // which set tests before adding a line after it.
        if (line.next < all.size())
            line.next += (all[line.next] == '\r' && line.next + 1 < all.size() && all[line.next + 1] == '\n') ? 2 : 1;
        at = line.next;

        const std::string_view text = trimmed(all.substr(line.begin, line.end - line.begin));
        // A "[" line without "]" opens no section for the game: it falls through to the key rules
        // and stays in the section above it, with everything after it.
        const std::size_t closing = text.starts_with('[') ? text.rfind(']') : std::string_view::npos;
        // The text starts with "[", so closing is at least 1 and the length below cannot wrap.
        // "[]" gives an empty name that findSection never matches, yet the line still ends the
        // section above it.
        if (closing != std::string_view::npos) {
            line.kind = Kind::Section;
            const std::string_view name = beforeNul(trimmed(text.substr(1, closing - 1)));
            line.nameBegin = offsetOf(name);
            line.nameSize = name.size();
        } else if (!text.starts_with(';') && text.find('=') != std::string_view::npos) {
            const std::size_t equals = text.find('=');
            const std::string_view name = beforeNul(trimmed(text.substr(0, equals)));
            // Quotes come off last, after the trim, so blanks inside them survive.
            const std::string_view value = unquoted(beforeNul(trimmed(text.substr(equals + 1))));
            line.kind = Kind::Key;
            line.nameBegin = offsetOf(name);
            line.nameSize = name.size();
            line.valueBegin = offsetOf(value);
            line.valueSize = value.size();
        }
        lines_.push_back(line);
    }
}

// The result is an index into lines_ and holds only until the next index() call.
std::optional<std::size_t> ProfileText::findSection(std::string_view section) const
{
    section = trimmed(section);
    if (section.empty())
        return std::nullopt;
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Kind::Section && equalsIgnoringCase(nameOf(lines_[i]), section))
            return i;
    return std::nullopt;
}

// Gives the next header's index, or the line count for the last section, so loops must stop before
// it.
std::size_t ProfileText::sectionEnd(std::size_t header) const
{
    std::size_t i = header + 1;
    while (i < lines_.size() && lines_[i].kind != Kind::Section)
        ++i;
    return i;
}

std::optional<std::string> ProfileText::find(std::string_view section, std::string_view key) const
{
    const std::optional<std::size_t> header = findSection(section);
    if (!header)
        return std::nullopt;
    key = trimmed(key);
    for (std::size_t i = *header + 1, end = sectionEnd(*header); i < end; ++i)
        if (lines_[i].kind == Kind::Key && equalsIgnoringCase(nameOf(lines_[i]), key))
            return std::string(valueOf(lines_[i]));
    return std::nullopt;
}

void ProfileText::set(std::string_view section, std::string_view key, std::string_view value)
{
    const std::optional<std::size_t> header = findSection(section);
    if (!header) {
        std::string added;
        // The header must start on a line of its own, so a last line without a break gets one
        // first. A file that is empty or holds just the byte-order mark needs none.
        if (contents_.size() > bodyBegin_ && contents_.back() != '\r' && contents_.back() != '\n')
            added += lineBreak;
        added.append("[").append(section).append("]").append(lineBreak);
        added.append(key).append("=").append(value).append(lineBreak);
        contents_ += added;
        index();
        return;
    }

    // Starting at the header puts the first key of a section without keys right below it.
    // Otherwise the new line follows the last key, ahead of any comments or blank lines that close
    // the section.
    std::size_t lastKey = *header;
    const std::string_view wanted = trimmed(key);
    for (std::size_t i = *header + 1, end = sectionEnd(*header); i < end; ++i) {
        const Line& line = lines_[i];
        if (line.kind != Kind::Key)
            continue;
        if (equalsIgnoringCase(nameOf(line), wanted)) {
            // The name keeps the file's spelling; the line's own line break stays as it was.
            const std::string replacement = std::string(nameOf(line)).append("=").append(value);
            // Indentation, blanks around "=" and old quotes go with the replaced text. The
            // replacement had to be built first, because nameOf looks into the very string that
            // changes here.
            contents_.replace(line.begin, line.end - line.begin, replacement);
            index();
            return;
        }
        lastKey = i;
    }

    const Line& after = lines_[lastKey];
    std::string added;
    if (after.next == after.end) // the file's last line, without a line break of its own
        added += lineBreak;
    added.append(key).append("=").append(value).append(lineBreak);
    contents_.insert(after.next, added);
    index();
}

std::string ProfileText::storedValue(std::string_view value)
{
    // Both tests ask whether the reader would take something off. A value of "a" with its quotes
    // is written as ""a"", and the reader strips the outer pair alone.
    if (trimmed(value) == value && unquoted(value) == value)
        return std::string(value);
    return "\"" + std::string(value) + "\"";
}

bool ProfileText::isWritable(std::string_view section, std::string_view key, std::string_view value)
{
    // The length is given because a plain literal would end at the NUL and leave it out of the
    // search.
    const auto breaksLines = [](std::string_view text) { return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos; };
    const std::string_view keyText = trimmed(key);
    // The key is judged trimmed because the reader trims a line before looking at its first
    // character. A key starting with "[" is refused since a "]" in the value would make the line a
    // section, as in "[a=1]".
    return !breaksLines(section) && !breaksLines(key) && !breaksLines(value) && section.find(']') == std::string_view::npos
        && !trimmed(section).empty() && key.find('=') == std::string_view::npos && !keyText.starts_with('[')
        && !keyText.starts_with(';');
}

} // namespace vk2l
