#include "launch/record_file.h"

#include "mods/text_lines.h"
#include "platform/errors/launcher_error.h"
#include "platform/fs/atomic_file.h"
#include "platform/fs/file_ops.h"

namespace vk2l {

namespace {

std::string escaped(const std::string& value)
{
    std::string text;
    for (const char c : value) {
        if (c == '\\')
            text += "\\\\";
        else if (c == '\r')
            text += "\\r";
        else if (c == '\n')
            text += "\\n";
        else
            text += c;
    }
    return text;
}

std::string unescaped(const std::string& text)
{
    std::string value;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            value += text[i];
            continue;
        }
        const char next = text[++i];
        value += next == 'r' ? '\r' : next == 'n' ? '\n' : next;
    }
    return value;
}

} // namespace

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
        const std::size_t equals = lines[i].find('=');
        if (equals != std::string::npos)
            values[lines[i].substr(0, equals)] = unescaped(lines[i].substr(equals + 1));
    }
    return values;
}

void writeRecordFile(const std::filesystem::path& file, const std::string& kind, const RecordValues& values)
{
    std::string text = kind + "\n";
    for (const auto& [key, value] : values)
        text += key + "=" + escaped(value) + "\n";
    AtomicFileWriter writer(file, 0644);
    writer.stream().write(text.data(), text.size());
    writer.commit();
}

} // namespace vk2l
