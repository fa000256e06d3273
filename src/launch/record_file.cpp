/*
 * Turns a map of values into lines of text and back, escaping each value on the way out and
 * unescaping it on the way in. Reading answers nothing for a file it cannot use, while a failed
 * write reaches the caller.
 */
#include "launch/record_file.h"

#include "mods/text_lines.h"
#include "platform/errors/launcher_error.h"
#include "platform/fs/atomic_file.h"
#include "platform/fs/file_ops.h"
#include "platform/text/escaped_text.h"

namespace vk2l {

std::optional<RecordValues> readRecordFile(const std::filesystem::path& file, const std::string& kind)
{
    if (!fileExists(file))
        return std::nullopt;
    std::vector<std::string> lines;
    try {
        lines = splitLines(readWholeFile(file));
    } catch (const LauncherError&) {
        return std::nullopt;
    }
    if (lines.empty() || lines.front() != kind)
        return std::nullopt;
    RecordValues values;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // The first equals sign divides the line: "a=b=c" gives key "a" and value "b=c". Keys are
        // not escaped, so they must hold no equals sign or line break.
        const std::size_t equals = lines[i].find('=');
        if (equals == std::string::npos)
            continue;
        // A value damaged by hand keeps what could be read of it: the record is then found wanting.
        std::string problem;
        values[lines[i].substr(0, equals)] = unescapedText(std::string_view(lines[i]).substr(equals + 1), problem);
    }
    return values;
}

void writeRecordFile(const std::filesystem::path& file, const std::string& kind, const RecordValues& values)
{
    std::string text = kind + "\n";
    for (const auto& [key, value] : values)
        text += key + "=" + escapedText(value) + "\n";
    AtomicFileWriter writer(file, 0644);
    writer.stream().write(text.data(), text.size());
    writer.commit();
}

} // namespace vk2l
