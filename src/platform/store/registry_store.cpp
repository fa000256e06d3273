/*
 * Translates between a registry key's values and their text file, and finds where that file lies.
 * parseRegistryKeyFile() cuts the contents into lines, checks the first against the header and
 * hands the others to a LineParser, which raises at the first flaw, so a damaged file yields no
 * partial list. formatRegistryKeyFile() writes the form the parser accepts, so a change to one
 * needs the same change in the other.
 */
#include "platform/store/registry_store.h"

#include "platform/text/ascii_case.h"
#include "platform/errors/launcher_error.h"
#include "platform/paths/native_path.h"
#include "platform/text/escaped_text.h"
#include "platform/text/text_split.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <unordered_set>

namespace vk2l {

namespace {

constexpr std::string_view header = "VK2L registry key 1";

// Reads one value line from left to right, with at_ as the position reached. It holds a view of
// the line and a reference to the path, so both must outlive it.
class LineParser {
public:
    LineParser(std::string_view line, const std::filesystem::path& filePath, int lineNumber)
        : line_(line), filePath_(filePath), lineNumber_(lineNumber)
    {
    }

    // For "dword SimpleDirs=1" the blank is at 5, the name runs from 6 to the "=" at 16, and the
    // digits start at 17. Only the first blank separates, so names may contain blanks.
    RegistryValue parse()
    {
        RegistryValue value;
        const auto blank = line_.find(' ');
        if (blank == std::string_view::npos)
            fail("no value type");
        const std::string_view type = line_.substr(0, blank);
        if (type == "string")
            value.type = RegistryValue::Type::String;
        else if (type == "dword")
            value.type = RegistryValue::Type::DWord;
        else
            fail("unknown value type \"" + std::string(type) + "\"");
        at_ = blank + 1;
        value.name = unescapeUntil('=');
        if (at_ >= line_.size() || line_[at_] != '=')
            fail("no \"=\" after the value's name");
        ++at_;
        if (value.type == RegistryValue::Type::String) {
            value.text = unescapeUntil('\0');
        } else {
            const std::string_view digits = line_.substr(at_);
            // The number must fill the rest of the line: from_chars takes no leading blank or sign
            // for an unsigned type, stops at a stray character and reports 4294967296 as out of
            // range.
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value.number);
            if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
                fail("\"" + std::string(digits) + "\" is not a 32-bit number");
        }
        return value;
    }

    [[noreturn]] void fail(const std::string& reason) const
    {
        throw LauncherError("The launcher's settings file \"" + pathText(filePath_) + "\" is damaged: line "
                            + std::to_string(lineNumber_) + ": " + reason + ".");
    }

private:
    // The escaped text from here to stop (to the end of the line for '\0'), unescaped.
    std::string unescapeUntil(char stop)
    {
        const std::string_view rest = line_.substr(at_);
        // The length is measured in the escaped text, so an escaped "\=" within a name doesn't end
        // it.
        const std::size_t length = stop == '\0' ? rest.size() : escapedLengthUntil(rest, stop);
        at_ += std::min(length, rest.size());
        std::string problem;
        std::string out = unescapedText(rest.substr(0, length), problem);
        if (!problem.empty())
            fail(problem);
        return out;
    }

    std::string_view line_;
    const std::filesystem::path& filePath_;
    int lineNumber_;
    std::size_t at_ = 0;
};

} // namespace

std::vector<RegistryValue> parseRegistryKeyFile(const std::string& contents, const std::filesystem::path& filePath)
{
    std::vector<RegistryValue> values;
    std::unordered_set<std::string> seen;
    std::size_t start = 0;
    int lineNumber = 0;
    while (start < contents.size()) {
        std::size_t end = contents.find('\n', start);
        const bool lastLineEnded = end != std::string::npos;
        if (!lastLineEnded)
            end = contents.size();
        const std::string_view line(contents.data() + start, end - start);
        start = end + 1;
        ++lineNumber;
        LineParser parser(line, filePath, lineNumber);
        if (lineNumber == 1) {
            // The comparison is exact: a file saved with CRLF line ends fails here because of the
            // CR left on the line.
            if (line != header)
                parser.fail("it does not begin with \"" + std::string(header) + "\"");
            continue;
        }
        // Without this check a cut-off "dword A=123" could pass as the valid value 12.
        if (!lastLineEnded)
            parser.fail("the file ends in the middle of a line");
        RegistryValue value = parser.parse();
        // Names are compared upper-cased, as lookups ignore case: of "Foo" and "FOO" only the
        // first would ever be found.
        if (!seen.insert(asciiUpper(value.name)).second)
            parser.fail("the value \"" + value.name + "\" appears twice");
        values.push_back(std::move(value));
    }
    if (lineNumber == 0)
        LineParser({}, filePath, 1).fail("the file is empty");
    return values;
}

std::string formatRegistryKeyFile(const std::vector<RegistryValue>& values)
{
    std::string out(header);
    out += '\n';
    for (const RegistryValue& value : values) {
        const bool isString = value.type == RegistryValue::Type::String;
        out += isString ? "string " : "dword ";
        // "=" is escaped in names only, since the parser ends a name at the first bare "=" and
        // takes everything after it as the value.
        out += escapedText(value.name, true);
        out += '=';
        out += isString ? escapedText(value.text) : std::to_string(value.number);
        out += '\n';
    }
    return out;
}

// The first usable variable wins, and one set to an empty string counts as not set for the first
// two. Without HOME the path is relative to the working folder.
std::filesystem::path registryStoreFolder()
{
    if (const char* override = std::getenv("VK2L_REGISTRY_DIR"); override != nullptr && *override != '\0')
        return pathFromText(override);
    // XDG: a relative XDG_CONFIG_HOME is invalid and ignored.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && config[0] == '/')
        return pathFromText(config) / "vk2l" / "registry";
    const char* home = std::getenv("HOME");
    return pathFromText(home != nullptr ? home : ".") / ".config" / "vk2l" / "registry";
}

std::filesystem::path registryKeyFile(const std::string& key)
{
    std::filesystem::path file = registryStoreFolder();
    const std::vector<std::string_view> parts = splitText(key, '\\');
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string_view part = parts[i];
        // Refusing these parts keeps the file below the store folder and gives each part exactly
        // one path level. An empty key name is one empty part, so it ends here too.
        if (part.empty() || part == "." || part == ".." || part.find('/') != std::string_view::npos)
            return {};
        // Only the last part gets ".reg", so key A is the file A.reg while its subkeys lie in the
        // folder A beside it.
        file /= pathFromText(i + 1 == parts.size() ? std::string(part) + ".reg" : std::string(part));
    }
    return file;
}

} // namespace vk2l
