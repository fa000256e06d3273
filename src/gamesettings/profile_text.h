#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vk2l {

// The contents of a profile (INI) file, read and edited by the rules of the Windows profile
// functions that the game itself reads its settings with:
// - "[name]" opens a section (a missing "]" still does; blanks around the name are ignored);
// - "name=value" is a key, blanks around both ignored, one outer pair of matching quotes removed
//   from the value; ";" starts a comment; lines without "=" are not keys;
// - names match without regard to letter case; only the first section of a name counts, and
//   within it the first key of a name;
// - lines end at CR LF, LF or CR; keys before the first section belong to none.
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
    // the section, an "=" in the key, a key that would read back as a section or a comment.
    static bool isWritable(std::string_view section, std::string_view key, std::string_view value);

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
    std::vector<Line> lines_;
};

} // namespace vk2l
