#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vk2l {

// The contents of a profile (INI) file, read and edited the way the game's own reads see it. The
// game reads its settings with GetPrivateProfileString, and on Linux that is Wine's reader, so
// these are the rules of Wine's reader (checked against it by the Windows test run under Wine):
// - A UTF-8 byte-order mark at the very start belongs to no line; it stays in the file on edits.
// - Lines end at CR LF, LF or CR. Blanks are space, tab, vertical tab, form feed and Ctrl-Z; they
//   are ignored around lines, names and values, and around the names a caller asks for.
// - A line whose first non-blank character is "[" opens a section only when a "]" follows on the
//   line: the name is what lies between the "[" and the line's last "]", blanks around it
//   ignored. So "[Sound]junk" and "[Graphics] ; video" open "Sound" and "Graphics", while
//   "[Graphics] ; video [fast]" opens "Graphics] ; video [fast". A "[" line without "]" opens
//   nothing: it is a line of the section above it, and a key there when it holds "="
//   ("[Cheats=1" is the key "[Cheats").
// - Lines whose first non-blank character is ";" are comments. Other lines with "=" are keys,
//   "name=value"; a value that starts and ends with the same quote (' or ") loses that pair.
//   Lines without "=" are not keys. A NUL byte ends the name or value it appears in.
// - Names match without regard to ASCII letter case; only the first section of a name counts,
//   and within it the first key of a name.
// - Keys before the first section belong to none, and an empty section name finds nothing.
//   (Wine would answer an empty section name with those keys, and a name starting with ";"
//   from a comment line; the game asks for neither, and isWritable refuses both.)
// Names and values are bytes. In a file that starts with the mark, Wine decodes UTF-8 and hands
// values back in the ANSI code page, which differs from these bytes only for non-ASCII text.
// An edit keeps every byte of every line it does not change.
class ProfileText {
public:
    ProfileText() = default;
    explicit ProfileText(std::string contents);

    const std::string& contents() const { return contents_; }

    // The key's value, or nothing when the section or the key is missing.
    std::optional<std::string> find(std::string_view section, std::string_view key) const;

    // Gives the key this value: in place on the key's line when the key exists (the line becomes
    // its own spelling of the name, "=", the value); otherwise as a new line "key=value" after the
    // section's last key line; otherwise as a new section "[section]" at the end of the file.
    // Added lines end in CR LF. The caller checks isWritable first.
    void set(std::string_view section, std::string_view key, std::string_view value);

    // False when writing would break the file's structure: a line break or NUL anywhere, a "]" in
    // the section, an "=" in the key, a key that would read back as a section or a comment; and
    // for a section name that is empty (blanks only), which no reader would find again.
    static bool isWritable(std::string_view section, std::string_view key, std::string_view value);

    // What to write for a value so that the reader gives it back as it is: a value that starts or
    // ends with a blank, or that starts and ends with the same quote, goes inside a pair of double
    // quotes, which the reader takes off again; any other value as it is.
    static std::string storedValue(std::string_view value);

private:
    enum class Kind { Other, Section, Key };
    struct Line {
        std::size_t begin = 0; // first byte
        std::size_t end = 0;   // the line break (or the end of the file)
        std::size_t next = 0;  // the next line's first byte
        Kind kind = Kind::Other;
        // Offsets into the contents, so that a copy of the object stays valid.
        std::size_t nameBegin = 0, nameSize = 0;   // section or key name, trimmed
        std::size_t valueBegin = 0, valueSize = 0; // key value, trimmed and unquoted
    };

    std::string_view nameOf(const Line& line) const { return std::string_view(contents_).substr(line.nameBegin, line.nameSize); }
    std::string_view valueOf(const Line& line) const { return std::string_view(contents_).substr(line.valueBegin, line.valueSize); }

    void index();
    // The section's header line, and the line after its last line.
    std::optional<std::size_t> findSection(std::string_view section) const;
    std::size_t sectionEnd(std::size_t header) const;

    std::string contents_;
    std::size_t bodyBegin_ = 0; // after the byte-order mark, when there is one
    std::vector<Line> lines_;
};

} // namespace vk2l
