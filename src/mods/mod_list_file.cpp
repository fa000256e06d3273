#include "mods/mod_list_file.h"

#include "platform/fs/atomic_file.h"
#include "platform/fs/file_ops.h"
#include "platform/errors/launcher_error.h"

namespace vk2l {

std::string formatModList(const std::string& selectedMods)
{
    return std::string(modListHeader) + "\r\n" + selectedMods + "\r\n";
}

std::string parseModList(std::string_view bytes)
{
    // Byte 26 ends a text file, as it always has on the systems these files come from.
    bytes = bytes.substr(0, bytes.find('\x1A'));
    const std::size_t lineEnd = bytes.find('\n');
    std::string header;
    for (const char c : bytes.substr(0, lineEnd)) {
        if (c != '\r')
            header += c;
    }
    if (header != modListHeader)
        throw LauncherError(notAModList);
    if (lineEnd == std::string_view::npos)
        return {};
    const std::string_view rest = bytes.substr(lineEnd + 1);
    return rest.size() < 3 ? std::string() : std::string(rest.substr(0, rest.size() - 2));
}

void saveModList(const std::filesystem::path& file, const std::string& selectedMods)
{
    AtomicFileWriter writer(file);
    const std::string contents = formatModList(selectedMods);
    writer.stream().write(contents.data(), contents.size());
    writer.commit();
}

std::string loadModList(const std::filesystem::path& file) { return parseModList(readWholeFile(file)); }

} // namespace vk2l
